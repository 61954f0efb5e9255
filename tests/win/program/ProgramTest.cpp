/*
 * Creates both program forms above the base fixture and waits until the main window is active.
 */
#include "ProgramTest.h"

void ProgramTest::SetUp() {
    FormsTest::SetUp();
    Application->SetTitle("Quintrel");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
}

void ProgramTest::ShowMainWindow() {
    Form1->Show();
    PumpUntil([] { return GetActiveWindow() == Form1->Handle(); });
}
