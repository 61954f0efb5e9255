#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"

using namespace Probe;

namespace {

bool Contains(const std::vector<HWND>& Windows, HWND Window) {
    return std::find(Windows.begin(), Windows.end(), Window) != Windows.end();
}

TEST(ReadWindow, TellsTheFixturesOwnerStyleAndSize) {
    TFixture Fixture = StartFixture();
    const TWindowFacts Main = ReadWindow(Fixture.Main);
    const TWindowFacts Owner = ReadWindow(Fixture.Owner);

    EXPECT_EQ(Main.ClassName, "FixtureMain");
    EXPECT_EQ(Main.Caption, "Fixture Main");
    EXPECT_EQ(Main.Owner, Fixture.Owner);
    EXPECT_EQ(Main.ProcessId, Fixture.Process.Id());
    EXPECT_EQ(Main.Style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              DWORD(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(Main.Style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_POPUP), 0u);
    EXPECT_EQ(Main.ExStyle & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(Main.Visible);
    EXPECT_FALSE(Main.Iconic);
    EXPECT_TRUE(Main.Enabled);
    EXPECT_EQ(Main.WindowRect.left, 100);
    EXPECT_EQ(Main.WindowRect.top, 100);
    EXPECT_EQ(Main.Width(), 300);
    EXPECT_EQ(Main.Height(), 200);
    // The client area is the outer size less the frame that this style has.
    RECT Frame{0, 0, 0, 0};
    AdjustWindowRectEx(&Frame, Main.Style, FALSE, Main.ExStyle);
    EXPECT_EQ(Main.ClientRect.left, 0);
    EXPECT_EQ(Main.ClientRect.top, 0);
    EXPECT_EQ(Main.ClientRect.right, 300 - (Frame.right - Frame.left));
    EXPECT_EQ(Main.ClientRect.bottom, 200 - (Frame.bottom - Frame.top));

    EXPECT_EQ(Owner.ClassName, "FixtureApp");
    EXPECT_EQ(Owner.Caption, "Fixture");
    EXPECT_EQ(Owner.Owner, nullptr);
    EXPECT_EQ(Owner.Style & (WS_POPUP | WS_CAPTION), DWORD(WS_POPUP | WS_CAPTION));
    EXPECT_TRUE(Owner.Visible);
    EXPECT_EQ(Owner.Width(), 0);
    EXPECT_EQ(Owner.Height(), 0);
}

TEST(ReadWindow, SeesTheMainWindowHiddenAndMinimisedInTheTray) {
    TFixture Fixture = StartFixture();
    PostSysCommand(Fixture.Main, SC_MINIMIZE);
    ASSERT_TRUE(WaitForLogEntry(Fixture.Main, "tray"));
    const TWindowFacts Main = ReadWindow(Fixture.Main);
    EXPECT_FALSE(Main.Visible);
    EXPECT_TRUE(Main.Iconic);
    EXPECT_FALSE(ReadWindow(Fixture.Owner).Visible);
}

TEST(ReadWindow, ThrowsForAWindowThatHasGone) {
    TFixture Fixture = StartFixture();
    const HWND Main = Fixture.Main;
    Fixture.Process.Kill();
    EXPECT_THROW(ReadWindow(Main), EProbeError);
}

TEST(ReadChildren, ListsTheChildrenInOrderWithRectsInClientCoordinates) {
    TFixture Fixture = StartFixture();
    const auto Children = ReadChildren(Fixture.Main);
    ASSERT_EQ(Children.size(), 2u);
    EXPECT_EQ(Children[0].ClassName, "Static");
    EXPECT_EQ(Children[0].Id, 100);
    EXPECT_EQ(Children[0].Caption, "");
    EXPECT_TRUE(Children[0].Visible);
    EXPECT_EQ(Children[0].Rect, (RECT{8, 8, 288, 48}));
    EXPECT_EQ(Children[1].ClassName, "Static");
    EXPECT_EQ(Children[1].Id, 101);
    EXPECT_EQ(Children[1].Caption, "Hidden");
    EXPECT_FALSE(Children[1].Visible);
    EXPECT_EQ(Children[1].Rect, (RECT{8, 56, 128, 76}));
}

TEST(FindTopLevelWindows, ListsHiddenWindowsAndOnlyThoseOfTheProcessAsked) {
    TFixture First = StartFixture();
    TFixture Second = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    ASSERT_TRUE(WaitForLogEntry(Second.Main, "tray"));

    const auto OfSecond = ListProcessWindows(Second.Process.Id());
    EXPECT_TRUE(Contains(OfSecond, Second.Main));
    EXPECT_TRUE(Contains(OfSecond, Second.Owner));
    EXPECT_FALSE(Contains(OfSecond, First.Main));
    EXPECT_FALSE(Contains(OfSecond, First.Owner));
    EXPECT_TRUE(FindTopLevelWindows({.ProcessId = Second.Process.Id(), .VisibleOnly = true}).empty());

    const auto Mains = FindTopLevelWindows({.Title = "Fixture Main"});
    EXPECT_EQ(Mains.size(), 2u);
    EXPECT_EQ(FindTopLevelWindows({.Title = "Fixture Main", .VisibleOnly = true}),
              std::vector<HWND>{First.Main});
    EXPECT_EQ(FindTopLevelWindows({.ClassName = "FixtureApp", .ProcessId = First.Process.Id()}),
              std::vector<HWND>{First.Owner});
}

TEST(WaitForWindow, GivesUpAfterItsTimeOut) {
    const DWORD Start = GetTickCount();
    EXPECT_EQ(WaitForWindow({.Title = "No Such Window"}, 400), nullptr);
    const DWORD Took = GetTickCount() - Start;
    EXPECT_GE(Took, 390u);
    EXPECT_LT(Took, 1400u);
}

TEST(WaitForWindow, FindsAWindowThatAppearsWhileItWaits) {
    TProcess Process = StartProgram(TRAY_FIXTURE_EXE);
    // Asked at once: the program has certainly not shown its window yet.
    const HWND Main = WaitForWindow({.Title = "Fixture Main", .ProcessId = Process.Id()}, WindowTimeout);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(WindowText(Main), "Fixture Main");
}

} // namespace
