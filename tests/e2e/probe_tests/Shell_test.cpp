#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"

using namespace Probe;

namespace {

bool Inside(POINT Point, const RECT& Rect) {
    return PtInRect(&Rect, Point);
}

POINT CentreOf(const RECT& Rect) {
    return {(Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2};
}

std::optional<TTrayIcon> WaitForIconOf(const TFixture& Fixture, DWORD TimeoutMs = EventTimeout) {
    return WaitForTrayIcon(TipStartsWith(TipPrefix(Fixture)), TimeoutMs);
}

RECT TaskbarRect() {
    RECT Rect{};
    if (!GetWindowRect(TaskbarWindow(), &Rect))
        RaiseLastError("GetWindowRect(Shell_TrayWnd)");
    return Rect;
}

// Without the shell (EnableShell in the prefix's Explorer\Desktops\Default key) Wine shows its taskbar, and
// with it the buttons, only while some tray icon exists: a second fixture in the tray keeps it up.
TFixture KeepTaskbarShown() {
    TFixture InTray = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    if (!WaitForIconOf(InTray) || !WaitUntil([] { return IsWindowVisible(TaskbarWindow()); }, EventTimeout))
        throw EProbeError("the taskbar did not show with an icon in the tray");
    return InTray;
}

TEST(Taskbar, TheOwnerHasAVisibleButtonUntilItHides) {
    const TFixture KeepsTaskbar = KeepTaskbarShown();
    TFixture Fixture = StartFixture();
    ASSERT_TRUE(WaitUntil([&] { return HasVisibleTaskbarButton(Fixture.Owner); }, EventTimeout));
    // An owned window gets no button of its own.
    EXPECT_FALSE(HasVisibleTaskbarButton(Fixture.Main));
    const auto Buttons = ListTaskbarButtons();
    const auto Button = std::find_if(Buttons.begin(), Buttons.end(), [&](const TTaskbarButton& Seen) {
        return Seen.Window == Fixture.Owner;
    });
    ASSERT_NE(Button, Buttons.end());
    EXPECT_TRUE(Inside(CentreOf(Button->Rect), TaskbarRect()));
    EXPECT_GT(Button->Rect.right - Button->Rect.left, 0);

    PostSysCommand(Fixture.Main, SC_MINIMIZE);
    ASSERT_TRUE(WaitForLogEntry(Fixture.Main, "tray"));
    EXPECT_TRUE(WaitUntil([&] { return !HasVisibleTaskbarButton(Fixture.Owner); }, EventTimeout));
}

TEST(Taskbar, AButtonGoesWhenItsProgramEnds) {
    const TFixture KeepsTaskbar = KeepTaskbarShown();
    TFixture Fixture = StartFixture();
    ASSERT_TRUE(WaitUntil([&] { return HasVisibleTaskbarButton(Fixture.Owner); }, EventTimeout));
    const HWND Owner = Fixture.Owner;
    PostClose(Fixture.Main);
    ASSERT_TRUE(Fixture.Process.WaitForExit(WindowTimeout));
    EXPECT_TRUE(WaitUntil([&] { return !HasVisibleTaskbarButton(Owner); }, EventTimeout));
}

TEST(Tray, TheIconAppearsWithItsTipAndTheTipChangeIsRead) {
    TFixture Fixture = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    const auto Icon = WaitForIconOf(Fixture);
    ASSERT_TRUE(Icon);
    EXPECT_TRUE(Inside(Icon->Centre(), TaskbarRect())) << Icon->Centre().x << "," << Icon->Centre().y;
    // Counted up once a second from 0.
    const int First = std::stoi(Icon->Tip.substr(TipPrefix(Fixture).size()));
    const auto Later = WaitForTrayIcon(
        [&](const TTrayIcon& Seen) {
            return Seen.Tip.starts_with(TipPrefix(Fixture)) &&
                   std::stoi(Seen.Tip.substr(TipPrefix(Fixture).size())) > First;
        },
        EventTimeout);
    ASSERT_TRUE(Later) << "tip stayed " << Icon->Tip;
    EXPECT_EQ(Later->Tooltip, Icon->Tooltip);
    EXPECT_EQ(Later->Rect, Icon->Rect);
}

TEST(Tray, ARemovedIconIsNoLongerListed) {
    TFixture Fixture = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    ASSERT_TRUE(WaitForIconOf(Fixture));
    PostClose(Fixture.Main);
    ASSERT_TRUE(Fixture.Process.WaitForExit(WindowTimeout));
    // Its tooltip window stays behind in explorer, with an empty rectangle.
    EXPECT_TRUE(WaitUntil([&] { return !WaitForIconOf(Fixture, 0); }, EventTimeout));
}

TEST(Tray, TwoIconsAreListedApartAndTheSecondMovesOverWhenTheFirstGoes) {
    TFixture First = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    ASSERT_TRUE(WaitForIconOf(First));
    TFixture Second = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    const auto SecondIcon = WaitForIconOf(Second);
    ASSERT_TRUE(SecondIcon);
    const auto FirstIcon = WaitForIconOf(First, 0);
    ASSERT_TRUE(FirstIcon);
    // The first icon sits rightmost and is listed first.
    EXPECT_LT(SecondIcon->Rect.right, FirstIcon->Rect.right);
    EXPECT_LE(SecondIcon->Rect.right, FirstIcon->Rect.left);
    const auto Icons = ListTrayIcons();
    ASSERT_GE(Icons.size(), 2u);
    EXPECT_EQ(Icons[0].Tooltip, FirstIcon->Tooltip);

    PostClose(First.Main);
    ASSERT_TRUE(First.Process.WaitForExit(WindowTimeout));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto Moved = WaitForIconOf(Second, 0);
            return Moved && Moved->Rect == FirstIcon->Rect;
        },
        EventTimeout));
}

TEST(Input, ARightClickAndADoubleClickOnTheIconReachTheProgram) {
    TFixture Fixture = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    const auto Icon = WaitForIconOf(Fixture);
    ASSERT_TRUE(Icon);
    RightClickAt(Icon->Centre());
    EXPECT_TRUE(WaitForLogEntry(Fixture.Main, "rbuttonup"));
    EXPECT_FALSE(WaitForLogEntry(Fixture.Main, "dblclk", 0));
    DoubleClickAt(Icon->Centre());
    EXPECT_TRUE(WaitForLogEntry(Fixture.Main, "dblclk"));
    // The fixture answers a double-click by coming back from the tray.
    EXPECT_TRUE(
        WaitUntil([&] { return IsWindowVisible(Fixture.Main) && !IsIconic(Fixture.Main); }, EventTimeout));
}

TEST(Input, AClickBesideTheIconDoesNotReachIt) {
    TFixture Fixture = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    const auto Icon = WaitForIconOf(Fixture);
    ASSERT_TRUE(Icon);
    // Left of the icons, still on the taskbar, where there is none.
    const int LeftOfAll = ListTrayIcons().back().Rect.left;
    RightClickAt({LeftOfAll - 40, Icon->Centre().y});
    RightClickAt(Icon->Centre());
    ASSERT_TRUE(WaitForLogEntry(Fixture.Main, "rbuttonup"));
    const auto Log = FixtureLog(Fixture.Main);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "rbuttonup"), 1);
}

struct TKeyCase {
    const char* Name;
    const char* Keys;
    const char* Logged;
};

void PrintTo(const TKeyCase& Case, std::ostream* Out) {
    *Out << Case.Keys;
}

class KeyPress : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeyPress, ReachesTheActiveWindow) {
    TFixture Fixture = StartFixture();
    // Made active the way a user does it: a click into it.
    const TWindowFacts Main = ReadWindow(Fixture.Main);
    ClickAt({CentreOf(Main.WindowRect).x, Main.WindowRect.bottom - 20});
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Fixture.Main; }, EventTimeout));
    PressKeys(GetParam().Keys);
    EXPECT_TRUE(WaitForLogEntry(Fixture.Main, GetParam().Logged));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         testing::Values(TKeyCase{"Return", "Return", "key:13"},
                                         TKeyCase{"Escape", "Escape", "key:27"},
                                         TKeyCase{"AltF", "alt+f", "syskey:70"},
                                         TKeyCase{"Letter", "a", "key:65"},
                                         TKeyCase{"TwoKeys", "Escape Return", "key:13"}),
                         [](const auto& Info) { return Text(Info.param.Name); });

} // namespace
