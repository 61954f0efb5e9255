/*
 * Follows the program into the notification area and back, watching the main window, the taskbar
 * button of the application window and the tray icon together. The tests differ in how the icon
 * comes about, by minimising or by a minimised start, and in how the program leaves the tray, by a
 * double click or by the menu's Exit. Because these changes happen in another process, most are
 * polled for with a time limit.
 */
#include "QuintrelProbe.h"

namespace {

using namespace Probe;

TEST(Quintrel, MinimisedItGoesToTheTrayAndADoubleClickBringsItBackInPlace) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    // A timeout of 0 looks once without waiting, which suits a check that something is absent.
    EXPECT_FALSE(QuintrelTrayIcon(0)) << "no icon before the first minimise";
    ASSERT_TRUE(WaitUntil([&] { return LabelAt(Q.Main, 16, 40) != "00:00:00"; }, 3000));
    // Kept to compare with the place after the restore.
    const RECT Before = ReadWindow(Q.Main).WindowRect;

    PostSysCommand(Q.Main, SC_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Q.Main); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return !HasVisibleTaskbarButton(Q.ApplicationWindow); }, 3000));
    // The tooltip follows the running time, one tick at a time.
    std::optional<TTrayIcon> Icon;
    // Taken before the polling starts, so that the time in the tooltip lies between this moment
    // and the check after it.
    const ULONGLONG From = SystemTickCount();
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Each attempt reads the icon anew, since the tooltip has to be caught once it carries
            // the time.
            Icon = QuintrelTrayIcon(0);
            return Icon && Icon->Tip.rfind("Quintrel: ", 0) == 0;
        },
        3000));
    // "Quintrel: " has ten characters, so substr(10) leaves just the time.
    EXPECT_TRUE(IsRecentRunningTime(Icon->Tip.substr(10), From, SystemTickCount())) << Icon->Tip;
    TakeScreenshot("quintrel-in-the-tray");

    DoubleClickAt(Icon->Centre());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Q.Main) != FALSE; }, 5000));
    const RECT After = ReadWindow(Q.Main).WindowRect;
    EXPECT_TRUE(EqualRect(&Before, &After)) << "it comes back where it was";
    EXPECT_TRUE(WaitUntil([&] { return HasVisibleTaskbarButton(Q.ApplicationWindow); }, 3000));
    EXPECT_TRUE(QuintrelTrayIcon(0)) << "the icon stays";
    EXPECT_EQ(CloseQuintrel(Q), 0u);
    EXPECT_TRUE(WaitUntil([] { return !QuintrelTrayIcon(0); }, 3000)) << "the icon goes with the program";
}

TEST(Quintrel, TheTrayMenusExitEndsItWithZeroAndTheIconGoes) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    PostSysCommand(Q.Main, SC_MINIMIZE);
    const auto Icon = QuintrelTrayIcon(5000);
    ASSERT_TRUE(Icon);
    RightClickAt(Icon->Centre());
    HWND Menu = WaitForOpenMenu();
    ASSERT_NE(Menu, nullptr);
    TakeScreenshot("quintrel-tray-menu");
    // "&Exit" is the last item: a click a little above the menu's bottom edge.
    const RECT Items = ReadWindow(Menu).WindowRect;
    // The click goes to the middle of the menu's width and ten pixels above its bottom, screen
    // coordinates taken from the menu window's own rectangle.
    ClickAt({(Items.left + Items.right) / 2, Items.bottom - 10});
    EXPECT_EQ(Q.Process.WaitForExit(10000), 0u);
    EXPECT_FALSE(IsWindowVisible(Q.Main)) << "it ends without showing its window";
    EXPECT_TRUE(WaitUntil([] { return !QuintrelTrayIcon(0); }, 3000));
}

TEST(Quintrel, StartedMinimisedItShowsOnlyTheTrayIconAndComesBackCentred) {
    // Main is found although it is hidden, because StartQuintrel looks for a hidden window with
    // this show command.
    TRunningQuintrel Q = StartQuintrel(SW_SHOWMINNOACTIVE);
    ASSERT_NE(Q.Main, nullptr);
    const auto Icon = QuintrelTrayIcon(5000);
    ASSERT_TRUE(Icon);
    EXPECT_FALSE(IsWindowVisible(Q.Main));
    // Gives a taskbar button that should not be there time to appear.
    Sleep(300);
    EXPECT_FALSE(HasVisibleTaskbarButton(Q.ApplicationWindow));
    EXPECT_EQ(LabelAt(Q.Main, 16, 104), "PC Name") << "the facts wait for the window's first focus";
    DoubleClickAt(Icon->Centre());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Q.Main) != FALSE; }, 5000));
    const RECT Shown = ReadWindow(Q.Main).WindowRect;
    // The window has not been shown before, so there is no earlier place to return to and the
    // centred one is expected.
    EXPECT_EQ(Shown.left, CentredPlace().x);
    EXPECT_EQ(Shown.top, CentredPlace().y);
    // The restore gives the window its first focus, and the computer's name then replaces the
    // placeholder.
    EXPECT_TRUE(WaitUntil([&] { return LabelAt(Q.Main, 16, 104) != "PC Name"; }, 3000));
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

} // namespace
