// The program's two forms made as the entry point makes them, under the title "Quintrel", for each test.
#pragma once

#include "WinTestKit.h"
#include "mainform.h"
#include "viewAbout.h"

class ProgramTest : public FormsTest {
protected:
    void SetUp() override;
    // Gives the main window the focus (its first activation reads the facts).
    void ShowMainWindow();
};
