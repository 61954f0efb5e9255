#include <gtest/gtest.h>

#include "Fixture.h"

using namespace Probe;

namespace {

// The fixture ends on WM_ENDSESSION (wParam 1) with 100 + the queries that came first: both of its windows
// must have been asked, hidden as they are in the tray, before either was told the session ends.
TEST(SendEndSession, AsksEveryWindowHiddenOnesIncludedThenEndsTheSession) {
    TFixture Fixture = StartFixture({.Show = SW_SHOWMINNOACTIVE});
    ASSERT_TRUE(WaitForLogEntry(Fixture.Main, "tray"));
    ASSERT_FALSE(IsWindowVisible(Fixture.Main));
    ASSERT_FALSE(IsWindowVisible(Fixture.Owner));
    // Wine, like Windows, gives the program a hidden "Default IME" window too, which is asked as well.
    const size_t Windows = ListProcessWindows(Fixture.Process.Id()).size();
    ASSERT_GE(Windows, 2u);
    const TEndSessionResult Result = SendEndSession(Fixture.Process.Id());
    EXPECT_EQ(Result.Windows, static_cast<int>(Windows));
    EXPECT_TRUE(Result.Agreed);
    EXPECT_EQ(Fixture.Process.WaitForExit(WindowTimeout), std::optional<DWORD>(102));
}

TEST(PostSysCommand, MinimisingSendsTheFixtureToTheTray) {
    TFixture Fixture = StartFixture();
    PostSysCommand(Fixture.Main, SC_MINIMIZE);
    EXPECT_TRUE(WaitForLogEntry(Fixture.Main, "tray"));
    EXPECT_TRUE(WaitForTrayIcon(TipStartsWith(TipPrefix(Fixture)), EventTimeout));
}

TEST(PostClose, ThrowsForAWindowThatIsGone) {
    TFixture Fixture = StartFixture();
    const HWND Main = Fixture.Main;
    Fixture.Process.Kill();
    EXPECT_THROW(PostClose(Main), EProbeError);
}

} // namespace
