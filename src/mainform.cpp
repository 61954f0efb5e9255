/*
 * Fills the main window with facts about the computer and handles its events. The published table
 * connects names with the form's members, so that components and event handlers can be found by
 * text. Activation reads the computer name, user name and Windows version into the labels, while
 * the timer renews the running time in the window and the tray hint. System calls for these facts
 * go through Seams, and the menu handlers pass their work on to Application or AboutBox.
 */
#include "mainform.h"

#include <cstring>

#include "ComputerFactsText.h"
#include "RunningTime.h"
#include "platform/Seams.h"
#include "viewAbout.h"

TForm1* Form1 = nullptr;

namespace {

// Built on the first call and shared by both lookups below. The entries are pointers to members
// and not tied to one form, which is why the lookups pass *this. A component or handler missing
// here can't be found by its name.
const TPublishedTable<TForm1>& Published() {
    static const auto Table = [] {
        TPublishedTable<TForm1> T;
        T.Field("Label1", &TForm1::Label1)
            .Field("Label3", &TForm1::Label3)
            .Field("Label2", &TForm1::Label2)
            .Field("Label4", &TForm1::Label4)
            .Field("Label5", &TForm1::Label5)
            .Field("Bevel1", &TForm1::Bevel1)
            .Field("Bevel2", &TForm1::Bevel2)
            .Field("Bevel3", &TForm1::Bevel3)
            .Field("Label6", &TForm1::Label6)
            .Field("Label7", &TForm1::Label7)
            .Field("Label8", &TForm1::Label8)
            .Field("Label9", &TForm1::Label9)
            .Field("Bevel4", &TForm1::Bevel4)
            .Field("Label10", &TForm1::Label10)
            .Field("acURLLabel1", &TForm1::acURLLabel1)
            .Field("Label11", &TForm1::Label11)
            .Field("Timer1", &TForm1::Timer1)
            .Field("MainMenu", &TForm1::MainMenu)
            .Field("FileMenu", &TForm1::FileMenu)
            .Field("N3", &TForm1::N3)
            .Field("FileExitItem", &TForm1::FileExitItem)
            .Field("HelpMenu", &TForm1::HelpMenu)
            .Field("N4", &TForm1::N4)
            .Field("HelpAboutItem", &TForm1::HelpAboutItem)
            .Field("abfOneInstance1", &TForm1::abfOneInstance1)
            .Field("rcmenu", &TForm1::rcmenu)
            .Field("About1", &TForm1::About1)
            .Field("N2", &TForm1::N2)
            .Field("RestoreMainForm1", &TForm1::RestoreMainForm1)
            .Field("N1", &TForm1::N1)
            .Field("Exit1", &TForm1::Exit1)
            .Field("acTrayIcon1", &TForm1::acTrayIcon1)
            .Field("acFormSizeRestrictions1", &TForm1::acFormSizeRestrictions1)
            .Field("acSystemInfo1", &TForm1::acSystemInfo1);
        T.Method("FormCreate", &TForm1::FormCreate)
            .Method("FormActivate", &TForm1::FormActivate)
            .Method("Timer1Timer", &TForm1::Timer1Timer)
            .Method("FileExitItemClick", &TForm1::FileExitItemClick)
            .Method("Exit1Click", &TForm1::Exit1Click)
            .Method("HelpAboutItemClick", &TForm1::HelpAboutItemClick)
            .Method("About1Click", &TForm1::About1Click)
            .Method("RestoreMainForm1Click", &TForm1::RestoreMainForm1Click);
        return T;
    }();
    return Table;
}

} // namespace

bool TForm1::AssignPublishedField(const Text& Name, TComponent* Component) {
    return Published().AssignField(*this, Name, Component);
}

TNotifyEvent TForm1::FindPublishedMethod(const Text& Name) {
    return Published().FindMethod(*this, Name);
}

// Room for 15 characters and the terminating zero. The length search stops at the end of the
// buffer, and a failed call gives an empty text.
Text GetComputerNameText() {
    char Buffer[16];
    DWORD Size = sizeof Buffer;
    if (!Seams.GetComputerNameA(Buffer, &Size))
        return {};
    return Text(Buffer, strnlen(Buffer, sizeof Buffer));
}

Text GetUserNameText() {
    Text Name(254, '\0');
    // One less than the buffer holds, so its last byte stays zero. On success a four-letter name
    // comes back with Size 5 and is cut to 4 characters.
    DWORD Size = 253;
    // Size 0 has to be turned away here: Size - 1 would wrap round, and the limit below would then
    // yield a text of 253 characters.
    if (!Seams.GetUserNameA(Name.data(), &Size) || Size == 0)
        return {};
    // The size counts the terminating zero.
    Name.resize(std::min<DWORD>(Size - 1, 253));
    return Name;
}

// Removes only the maximize box from the style; the other bits are read and written back as they
// were.
void TForm1::FormCreate(TObject*) {
    // The window exists already and is never made again, so the change holds for the whole run.
    SetWindowLongA(Handle(), GWL_STYLE, GetWindowLongA(Handle(), GWL_STYLE) & ~WS_MAXIMIZEBOX);
}

// Keeps no record of earlier calls, so every activation reads the facts again and a changed name
// shows up the next time.
void TForm1::FormActivate(TObject*) {
    Label2->SetCaption(GetComputerNameText());
    Label6->SetCaption(GetUserNameText());
    OSVERSIONINFOA Info;
    std::memset(&Info, 0, sizeof Info);
    // GetVersionExA tells by this size which structure it was given and fails if it isn't set, so
    // it has to come after the clearing and before the call.
    Info.dwOSVersionInfoSize = sizeof Info;
    if (Seams.GetVersionExA(&Info)) {
        Label8->SetCaption(PlatformText(Info.dwPlatformId));
        Label11->SetCaption(VersionLine(Info.dwMajorVersion, Info.dwMinorVersion, Info.dwBuildNumber));
    } else {
        // Both labels are set in either case, so no text from an earlier activation is left beside
        // a new one.
        Label8->SetCaption(NoInformationFound);
        Label11->SetCaption(NoInformationFound);
    }
    // Comes from the component and not from Info, so it is set even when the version call fails.
    Label10->SetCaption(OperatingSystemPrefix + acSystemInfo1->WinVersion());
}

void TForm1::Timer1Timer(TObject*) {
    // Two separate readings: across a second boundary the label and the tooltip differ by that second.
    Label1->SetCaption(GetRunningTimeText());
    acTrayIcon1->SetHint("Quintrel: " + GetRunningTimeText());
}

// Asks the message loop to end, so the program leaves through Run and not from inside this
// handler.
void TForm1::FileExitItemClick(TObject*) {
    Application->Terminate();
}

void TForm1::Exit1Click(TObject*) {
    Application->Terminate();
}

// Returns only when the box is closed. AboutBox is created after Form1 and before the message loop
// starts, so it exists by the time a menu click arrives.
void TForm1::HelpAboutItemClick(TObject*) {
    AboutBox->ShowModal();
}

void TForm1::About1Click(TObject*) {
    AboutBox->ShowModal();
}

// Goes through Application, since minimizing and restoring concern the whole program and not just
// this form.
void TForm1::RestoreMainForm1Click(TObject*) {
    Application->Restore();
}
