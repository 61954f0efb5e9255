// The component's life: the application window's procedure taken over and given back, the end of the
// component and of what it refers to, a second copy of the program restoring this one, and the settings
// read from stored forms.
#include "TrayTestKit.h"

#include <thread>

namespace {

using Events = std::vector<std::string>;

WNDPROC ApplicationProcedure() {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Application->Handle(), GWLP_WNDPROC));
}

TEST_F(TrayTest, DestroyingTheFormInTheTrayRemovesTheIconGivesTheProcedureBackAndShowsNothing) {
    const WNDPROC Own = ApplicationProcedure();
    ShowTestForm();
    EXPECT_NE(ApplicationProcedure(), Own) << "the component watches the application window";
    Minimise();
    const HWND IconWnd = IconWindow();
    Record.Clear();

    delete Form;
    Form = nullptr;
    EXPECT_EQ(Record.Events(), (Events{"NIM_DELETE"}));
    ASSERT_EQ(Record.Calls(NIM_DELETE).size(), 1u);
    EXPECT_EQ(Record.Calls(NIM_DELETE)[0].Wnd, IconWnd);
    EXPECT_EQ(Record.Calls(NIM_DELETE)[0].Size, 88u);
    EXPECT_FALSE(IsWindow(IconWnd));
    EXPECT_EQ(ApplicationProcedure(), Own);
    PumpFor(50);
    EXPECT_FALSE(ApplicationShown()) << "the main window does not come back at shut-down";

    // The application window's own procedure answers alone now.
    ShowWindow(Application->Handle(), SW_RESTORE);
    Record.Clear();
    Application->Minimize();
    PumpFor(50);
    EXPECT_TRUE(Record.Events().empty());
}

TEST_F(TrayTest, DestroyingAFormThatNeverWentToTheTrayAsksTheShellNothing) {
    const WNDPROC Own = ApplicationProcedure();
    ShowTestForm();
    delete Form;
    Form = nullptr;
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_EQ(ApplicationProcedure(), Own);
}

TEST_F(TrayTest, TheIconGoingAloneLeavesTheRestoreItemWithTheProgramsHandler) {
    const WNDPROC Own = ApplicationProcedure();
    ShowTestForm();
    Minimise();
    Record.Clear();
    delete Form->acTrayIcon1;
    EXPECT_EQ(Record.Events(), (Events{"NIM_DELETE"}));
    EXPECT_EQ(ApplicationProcedure(), Own);
    Record.Clear();
    RestoreItem()->Click();
    PumpFor(50);
    // Only the program's own handler: it restores the application, the form stays hidden.
    EXPECT_EQ(Record.Events(), (Events{"restore handler"}));
    EXPECT_FALSE(Form->Visible());
}

TEST_F(TrayTest, TheMenuAndTheItemGoingFirstLeaveTheIconWorkingWithoutThem) {
    ShowTestForm();
    Minimise();
    delete Form->RestoreMainForm1;
    delete Form->rcmenu;
    Record.Clear();
    // No menu to open; a double-click is the way back and then the way to the tray.
    IconMouse(WM_RBUTTONUP);
    EXPECT_TRUE(Record.Events().empty());
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Record.Events(), (Events{"sound RestoreUp"}));
    EXPECT_TRUE(FormShown());
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Record.Events(), (Events{"sound RestoreUp", "sound Minimize"}));
    EXPECT_FALSE(FormShown());
}

// Another subclass put in front of the component's: the component cannot take its procedure out of the
// chain when it goes, so the procedure stays and only passes messages on.
WNDPROC ForeignPrevious = nullptr;
int ForeignMessages = 0;
LRESULT CALLBACK ForeignProcedure(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    ++ForeignMessages;
    return CallWindowProcA(ForeignPrevious, Wnd, Msg, WParam, LParam);
}

TEST_F(TrayTest, AProcedurePutInFrontOfTheComponentsKeepsWorkingAfterTheComponentWent) {
    ShowTestForm();
    ForeignMessages = 0;
    ForeignPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        Application->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProcedure)));
    Minimise();
    EXPECT_EQ(Record.Calls(NIM_ADD).size(), 1u);
    RestoreItem()->Click();
    PumpFor(50);
    delete Form;
    Form = nullptr;
    EXPECT_EQ(ApplicationProcedure(), &ForeignProcedure);

    // Messages still reach the application's own procedure through both, and the component is not heard.
    Record.Clear();
    const int Before = ForeignMessages;
    SetWindowTextA(Application->Handle(), "Still Answering");
    EXPECT_EQ(Application->Title(), "Still Answering");
    Application->Minimize();
    PumpFor(50);
    EXPECT_TRUE(IsIconic(Application->Handle()));
    EXPECT_GT(ForeignMessages, Before);
    EXPECT_TRUE(Record.Events().empty());
    SetWindowLongPtrA(Application->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignPrevious));
}

TEST_F(TrayTest, ASecondCopyRestoringTheApplicationWindowBringsTheFormBackAsTheRestoreItemDoes) {
    ShowTestForm();
    RECT Before{};
    GetWindowRect(Form->Handle(), &Before);
    Minimise();
    Record.Clear();
    // What the single-instance guard of a second copy does, from a thread of its own.
    const HWND First = Application->Handle();
    bool Done = false;
    BOOL Opened = FALSE;
    std::thread SecondCopy([&] {
        Opened = IsIconic(First) ? OpenIcon(First) : FALSE;
        Done = true;
    });
    const bool Finished = PumpUntil([&] { return Done; });
    SecondCopy.join();
    ASSERT_TRUE(Finished);
    EXPECT_TRUE(Opened);
    PumpFor(100);
    // Once each: the tray's own showing of the window does not count as a second restore.
    EXPECT_EQ(Record.Events(), (Events{"restore handler", "sound RestoreUp"}));
    EXPECT_TRUE(FormShown());
    EXPECT_TRUE(ApplicationShown());
    RECT After{};
    GetWindowRect(Form->Handle(), &After);
    EXPECT_TRUE(EqualRect(&Before, &After));
    EXPECT_FALSE(RestoreItem()->Enabled());
}

TEST_F(TrayTest, RestoringTheApplicationWhileTheFormIsShownIsNoRestoreFromTheTray) {
    ShowTestForm();
    Form->acTrayIcon1->SetOptions(oDblClickRestore);
    Minimise();
    ASSERT_TRUE(IsIconic(Application->Handle()));
    Application->Restore();
    PumpFor(50);
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_TRUE(FormShown());
}

// ---- stored settings

void CALLBACK EndTheRun(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    Application->Terminate();
}

TEST_F(TrayTest, AStoredVisibleIconIsThereAtOnceAndStartMinimisedStartsInTheTray) {
    TStartMinimizedForm* Started = nullptr;
    Application->CreateForm(Started);
    const auto Added = Record.Calls(NIM_ADD);
    ASSERT_EQ(Added.size(), 1u);
    EXPECT_EQ(Added[0].Tip, "Started in the tray");
    EXPECT_TRUE(Started->acTrayIcon1->Visible());

    // The application's start, ended a moment later from its own loop.
    const UINT_PTR Timer = SetTimer(nullptr, 0, 200, EndTheRun);
    ASSERT_NE(Timer, 0u);
    Application->Run();
    EXPECT_FALSE(Started->Visible());
    EXPECT_FALSE(IsWindowVisible(Started->Handle()));
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    EXPECT_TRUE(IsIconic(Application->Handle()));
    // No second icon, and no sound with the sounds off.
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD"}));
}

TEST_F(TrayTest, WithoutAMenuADoubleClickBringsTheFormBackAndSendsItToTheTrayAgain) {
    TStartMinimizedForm* Started = nullptr;
    Application->CreateForm(Started);
    Application->Minimize();
    PumpFor(50);
    ASSERT_FALSE(IsWindowVisible(Started->Handle()));
    Started->acTrayIcon1->SetPlaySysActionSounds(true);
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(Started->Handle()));
    EXPECT_TRUE(ApplicationShown());
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_FALSE(IsWindowVisible(Started->Handle()));
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD", "sound RestoreUp", "sound Minimize"}));
}

TEST_F(TrayTest, AnUnknownOptionIsAReadingErrorAndLeavesTheApplicationWindowAlone) {
    const WNDPROC Own = ApplicationProcedure();
    TBadOptionsForm* Bad = nullptr;
    try {
        Application->CreateForm(Bad);
        ADD_FAILURE() << "the form was read";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Error reading acTrayIcon1.Options: Invalid property value");
    }
    EXPECT_EQ(Bad, nullptr);
    EXPECT_EQ(ApplicationProcedure(), Own);
    EXPECT_TRUE(Record.Events().empty());
}

} // namespace
