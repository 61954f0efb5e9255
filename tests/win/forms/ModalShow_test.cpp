/*
 * Runs real forms through modal shows, the application's loop and their first placing on the
 * screen. ShowModal and Run block, so each test first schedules its steps with RunLater; these
 * then run from inside the loop, act on the windows by message or call, and note what they see in
 * local variables. The checks follow once the loop has returned. The delays fix the order of the
 * steps, so a new step needs a time that fits between its neighbours.
 */
#include "FormsTestKit.h"

#include "platform/vcl/UtilWindow.h"

namespace {

TEST_F(FormsTest, AModalShowDisablesExactlyTheVisibleWindowsAndEnablesThemAgain) {
    TMainTestForm* Main = nullptr;
    TModalTestForm* Modal = nullptr;
    TOtherTestForm* Hidden = nullptr;
    Application->CreateForm(Main);
    Application->CreateForm(Modal);
    Application->CreateForm(Hidden);
    // Creates the window without showing it, which gives the test a window that exists but is not
    // visible.
    Hidden->HandleNeeded();
    Main->Show();
    PumpFor(50);

    // Each flag starts at the opposite of what is expected below, so the test also fails if the
    // callback never runs.
    bool MainEnabled = true, ApplicationEnabled = true, HiddenEnabled = false, ModalEnabled = false;
    int Ticks = 0;
    RunLater(300, [&] {
        MainEnabled = IsWindowEnabled(Main->Handle()) != FALSE;
        ApplicationEnabled = IsWindowEnabled(Application->Handle()) != FALSE;
        HiddenEnabled = IsWindowEnabled(Hidden->Handle()) != FALSE;
        ModalEnabled = IsWindowEnabled(Modal->Handle()) != FALSE;
        Modal->SetModalResult(mrOk);
    });
    // The nested loop goes on handling other windows' messages: a timer of the test's own keeps ticking.
    auto Count = [&] { ++Ticks; };
    TUtilWindow Counter(nullptr, [&](UINT Msg, WPARAM, LPARAM, LRESULT&) {
        if (Msg == WM_TIMER)
            Count();
        return Msg == WM_TIMER;
    });
    // At 20 ms a tick, the 300 ms before the result is set leave room for about 15 ticks. The
    // check asks for only 5, which allows for a slow machine.
    SetTimer(Counter.Handle(), 1, 20, nullptr);
    EXPECT_EQ(Modal->ShowModal(), mrOk);
    KillTimer(Counter.Handle(), 1);

    EXPECT_FALSE(MainEnabled);
    EXPECT_FALSE(ApplicationEnabled);
    EXPECT_TRUE(HiddenEnabled);
    EXPECT_TRUE(ModalEnabled);
    EXPECT_GE(Ticks, 5);
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_TRUE(IsWindowEnabled(Application->Handle()));
    EXPECT_FALSE(IsWindowVisible(Modal->Handle()));
}

TEST_F(FormsTest, ShowingAVisibleFormModallyRaisesAndTheErrorBoxAddsAFullStop) {
    TMessageBoxRecorder Boxes;
    TMainTestForm* Main = nullptr;
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Main);
    Application->CreateForm(Modal);
    Main->Show();
    // The second show comes from a window's handler, as a menu command would make it.
    TUtilWindow Command(nullptr, [&](UINT Msg, WPARAM, LPARAM, LRESULT&) {
        // Other messages, among them those sent while the window is being created, are left
        // unhandled; only the posted WM_APP makes the second show.
        if (Msg != WM_APP)
            return false;
        Modal->ShowModal();
        return true;
    });
    bool StillOpen = false;
    RunLater(100, [&] { PostMessageA(Command.Handle(), WM_APP, 0, 0); });
    // Runs well after the failed second show at 100 ms, so it proves that the error left the first
    // show open and modal. It also supplies the result that ends that show.
    RunLater(400, [&] {
        StillOpen = IsWindowVisible(Modal->Handle()) && Modal->IsModal();
        Modal->SetModalResult(mrOk);
    });
    EXPECT_EQ(Modal->ShowModal(), mrOk);
    EXPECT_TRUE(StillOpen);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    const TRecordedBox& Box = Boxes.Boxes()[0];
    EXPECT_EQ(Box.Text, "Cannot make a visible window modal.");
    EXPECT_EQ(Box.Caption, "Forms Test");
    // Unlike the box for an error at start-up, this one has an owner and therefore no
    // MB_TASKMODAL.
    EXPECT_EQ(Box.Type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(Box.Owner, Application->Handle());
}

TEST_F(FormsTest, EnterClicksTheFocusedDefaultButtonAndEscapeAndTabLeaveTheFormOpen) {
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Modal);
    bool OpenAfterEscape = false;
    HWND FocusAfterTab = nullptr;
    // GetFocus is asked when the callback runs, not now. The key is posted rather than sent, so it
    // passes through the modal loop, where dialog keys can be handled.
    RunLater(150, [&] { PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); });
    RunLater(300, [&] {
        OpenAfterEscape = IsWindowVisible(Modal->Handle()) != FALSE;
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    });
    // Last of three steps 150 ms apart: Escape must not close the form, Tab must leave the focus
    // on the button, and only Enter may end the show with mrOk.
    RunLater(450, [&] {
        FocusAfterTab = GetFocus();
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    RunLater(2000, [&] { Modal->SetModalResult(99); }); // a safety net: the test fails instead of hanging
    EXPECT_EQ(Modal->ShowModal(), mrOk);
    EXPECT_TRUE(OpenAfterEscape);
    EXPECT_EQ(FocusAfterTab, Modal->OKButton->Handle());
}

TEST_F(FormsTest, TheTitleBarCloseEndsAModalShowWithCancel) {
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Modal);
    // The same command that a click on the title bar's close button produces.
    RunLater(150, [&] { PostMessageA(Modal->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    // 99 is not mrCancel, so a close that does nothing fails the check instead of hanging.
    RunLater(2000, [&] { Modal->SetModalResult(99); });
    EXPECT_EQ(Modal->ShowModal(), mrCancel);
    EXPECT_FALSE(IsWindowVisible(Modal->Handle()));
}

TEST_F(FormsTest, TerminateDuringAModalShowEndsItWithCancelAndThenTheApplicationsLoop) {
    TMainTestForm* Main = nullptr;
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Main);
    Application->CreateForm(Modal);
    TModalResult Result = mrNone;
    bool TerminatedAfterModal = false;
    // The modal show starts from within Run, so two loops are nested when Terminate comes at 400
    // ms. The inner one must return first, with mrCancel, and Terminated must already be true
    // then.
    RunLater(200, [&] {
        Result = Modal->ShowModal();
        TerminatedAfterModal = Application->Terminated();
    });
    RunLater(400, [] { Application->Terminate(); });
    Application->Run();
    EXPECT_EQ(Result, mrCancel);
    EXPECT_TRUE(TerminatedAfterModal);
    EXPECT_FALSE(IsWindowVisible(Modal->Handle()));
}

struct TEndCase {
    const char* Name;
    // Receives the main form as an argument because each round of the test creates a new one.
    std::function<void(TMainTestForm*)> End;
};

TEST_F(FormsTest, ClosingTheMainFormTheApplicationWindowOrTheSessionEndsTheLoop) {
    const TEndCase Cases[] = {
        {"close of the main form",
         [](TMainTestForm* F) { PostMessageA(F->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"close of the application window",
         [](TMainTestForm*) { PostMessageA(Application->Handle(), WM_CLOSE, 0, 0); }},
        {"end of the session",
         [](TMainTestForm*) { SendMessageA(Application->Handle(), WM_ENDSESSION, TRUE, 0); }},
    };
    for (const auto& Case : Cases) {
        // Gives each case a fresh start. The first round undoes the framework's own SetUp, and the
        // framework's TearDown closes the last round.
        TearDown();
        SetUp();
        TMainTestForm* Main = nullptr;
        Application->CreateForm(Main);
        bool VisibleAtEnd = false;
        RunLater(200, [&] { Case.End(Main); });
        RunLater(3000,
                 [] { Application->Terminate(); }); // a safety net: the loop must have ended long before
        const DWORD Start = GetTickCount();
        Application->Run();
        VisibleAtEnd = IsWindowVisible(Main->Handle()) != FALSE;
        // The case acts at 200 ms and the safety net at 3000 ms, so a loop ended only by the net
        // takes too long and fails here.
        EXPECT_LT(GetTickCount() - Start, 2500u) << Case.Name;
        EXPECT_TRUE(VisibleAtEnd) << Case.Name
                                  << ": the window is neither hidden nor destroyed before the end";
    }
}

TEST_F(FormsTest, PlacesAFormAtItsFirstShowingOnlyAndCentresItOnTheDesktop) {
    TMainTestForm* Main = nullptr;
    Application->CreateForm(Main);
    Main->Show();
    RECT Shown;
    GetWindowRect(Main->Handle(), &Shown);
    // Expects a window 300 wide and 200 high: on a desktop of 1920 by 1080 it lands at 810, 440.
    // The virtual screen spans all monitors.
    EXPECT_EQ(Shown.left, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - 300) / 2);
    EXPECT_EQ(Shown.top, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - 200) / 2);
    // SWP_NOSIZE makes the two zero sizes count for nothing; only the position changes.
    SetWindowPos(Main->Handle(), nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Main->Hide();
    Main->Show();
    RECT Again;
    GetWindowRect(Main->Handle(), &Again);
    EXPECT_EQ(Again.left, 5);
    EXPECT_EQ(Again.top, 7);
}

TEST_F(FormsTest, ADialogFormHasTheStoredClientSizeAndOffersOnlyMoveAndClose) {
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Modal);
    RECT Client;
    GetClientRect(Modal->Handle(), &Client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(Client.right, 210);
    EXPECT_EQ(Client.bottom, 174);
    const LONG Style = GetWindowLongA(Modal->Handle(), GWL_STYLE);
    EXPECT_FALSE(Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_EQ(GetWindow(Modal->Handle(), GW_OWNER), Application->Handle());
    // FALSE asks for the window's current menu; TRUE would reset it to the standard one and undo
    // the removals checked here.
    HMENU System = GetSystemMenu(Modal->Handle(), FALSE);
    // GetMenuState gives 0xFFFFFFFF for an item that does not exist. A greyed item would still
    // give a state, so the loop below demands that the entries are removed, not just disabled.
    EXPECT_NE(GetMenuState(System, SC_MOVE, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_NE(GetMenuState(System, SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
    for (UINT Gone : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        EXPECT_EQ(GetMenuState(System, Gone, MF_BYCOMMAND), 0xFFFFFFFFu) << Gone;
}

} // namespace
