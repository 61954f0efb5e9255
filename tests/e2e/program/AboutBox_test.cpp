/*
 * Drives the About box from outside with real keys and mouse clicks, and judges it by which
 * windows are enabled, focused or visible. Each test starts its own copy, opens the box from the
 * Help menu and ends by closing that copy with exit code 0. The second test reaches About again
 * through the tray menu, so it has to bring the tray icon into being before it opens the box.
 */
#include "QuintrelProbe.h"

namespace {

using namespace Probe;

// The process id keeps the box of some other process from being taken for this copy's.
HWND WaitForAboutBox(DWORD ProcessId, bool Visible = true) {
    return WaitForWindow({Text("TAboutBox"), Text("About"), ProcessId, Visible}, 5000);
}

// The focus belongs to the thread that owns Window, so it is asked of that thread and not of the
// test's own. Window must still exist: for a window that is gone the thread id is 0, and
// GetGUIThreadInfo then answers for the foreground thread.
HWND FocusOf(HWND Window) {
    GUITHREADINFO Info{};
    Info.cbSize = sizeof Info;
    GetGUIThreadInfo(GetWindowThreadProcessId(Window, nullptr), &Info);
    return Info.hwndFocus;
}

HWND ChildButton(HWND Parent, const char* Caption) {
    for (const TChildFacts& Child : ReadChildren(Parent))
        if (Child.ClassName == "Button" && Child.Caption == Caption)
            return Child.Handle;
    return nullptr;
}

TEST(Quintrel, TheAboutBoxIsModalWithItsOKButtonFocusedAndOnlyEnterClosesIt) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    PressKeys("alt+h a");
    HWND About = WaitForAboutBox(Q.Process.Id());
    ASSERT_NE(About, nullptr);
    EXPECT_EQ(ReadWindow(About).Owner, Q.ApplicationWindow);
    EXPECT_FALSE(ReadWindow(Q.Main).Enabled) << "the main window is disabled while the box is open";
    HWND OK = ChildButton(About, "OK");
    ASSERT_NE(OK, nullptr);
    // Polled, because the box can be visible a moment before its button has the focus.
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(About) == OK; }, 2000));
    TakeScreenshot("quintrel-about-box");

    PressKeys("Escape");
    // Nothing is expected to happen, so there is no change to wait for: the pause gives the key
    // time to act before the check.
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(About)) << "Escape does not close it";
    PressKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(About) == OK; }, 1000)) << "Tab keeps the focus on OK";
    PressKeys("Return");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(About); }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return ReadWindow(Q.Main).Enabled; }, 3000));
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

TEST(Quintrel, ASecondAboutWhileTheBoxIsOpenShowsTheErrorBox) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    // The tray icon comes with the first minimise and stays after the restore.
    PostSysCommand(Q.Main, SC_MINIMIZE);
    auto Icon = QuintrelTrayIcon(5000);
    ASSERT_TRUE(Icon);
    DoubleClickAt(Icon->Centre());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Q.Main) != FALSE; }, 5000));
    // The menu keys below are meant for the main window, which may come to the foreground only
    // after it is visible.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Q.Main; }, 3000));

    PressKeys("alt+h a");
    HWND About = WaitForAboutBox(Q.Process.Id());
    ASSERT_NE(About, nullptr);
    // The icon is looked up again, so that the click goes to where it stands now.
    Icon = QuintrelTrayIcon(1000);
    ASSERT_TRUE(Icon);
    RightClickAt(Icon->Centre());
    ASSERT_NE(WaitForOpenMenu(), nullptr);
    PressKeys("a");
    HWND Error = WaitForWindow({Text("#32770"), Text("Quintrel"), Q.Process.Id(), true}, 5000);
    ASSERT_NE(Error, nullptr);
    bool Said = false;
    // The message is one of the dialog's children; looking through them all avoids relying on
    // their order.
    for (const TChildFacts& Child : ReadChildren(Error))
        Said = Said || Child.Caption == "Cannot make a visible window modal.";
    EXPECT_TRUE(Said);
    TakeScreenshot("quintrel-error-box");
    PostSysCommand(Error, SC_CLOSE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(Error) || !IsWindowVisible(Error); }, 3000));
    EXPECT_TRUE(IsWindowVisible(About)) << "the About box stays open";
    // The error box went first, then this one, and the main window last: it stays disabled while
    // the box is open.
    PostSysCommand(About, SC_CLOSE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(About); }, 3000));
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

} // namespace
