#include <gtest/gtest.h>

#include <set>

#include "Fixture.h"

#include <shellapi.h>

using namespace Probe;

namespace {

class ExitCode : public testing::TestWithParam<DWORD> {};

// The code comes back whole: beyond 8 bits, STILL_ACTIVE (259) included, up to the largest DWORD.
TEST_P(ExitCode, ComesBackExactlyAfterClose) {
    TFixture Fixture = StartFixture({.Arguments = std::to_string(GetParam())});
    PostClose(Fixture.Main);
    EXPECT_EQ(Fixture.Process.WaitForExit(WindowTimeout), std::optional<DWORD>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Codes, ExitCode, testing::Values(0u, 1u, 42u, 255u, 256u, 259u, 70000u, 0xFFFFFFFFu),
                         [](const auto& Info) { return "Code" + std::to_string(Info.param); });

TEST(TProcess, WaitForExitTimesOutWhileTheProgramRunsAndKillGivesItsCode) {
    TFixture Fixture = StartFixture();
    const DWORD Start = GetTickCount();
    EXPECT_EQ(Fixture.Process.WaitForExit(300), std::nullopt);
    EXPECT_GE(GetTickCount() - Start, 280u);
    EXPECT_TRUE(Fixture.Process.Running());
    Fixture.Process.Kill(77);
    EXPECT_FALSE(Fixture.Process.Running());
    EXPECT_EQ(Fixture.Process.WaitForExit(0), std::optional<DWORD>(77));
    EXPECT_FALSE(IsWindow(Fixture.Main));
}

TEST(TProcess, GuardEndsAProgramStillRunningWhenItGoesOutOfScope) {
    HANDLE Watch = nullptr;
    {
        TFixture Fixture = StartFixture();
        Watch = OpenProcess(SYNCHRONIZE, FALSE, Fixture.Process.Id());
        ASSERT_NE(Watch, nullptr);
        ASSERT_EQ(WaitForSingleObject(Watch, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    EXPECT_EQ(WaitForSingleObject(Watch, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(Watch);
}

TEST(TProcess, AMovedGuardOwnsTheProgramAlone) {
    TFixture Fixture = StartFixture({.Arguments = "5"});
    TProcess Moved = std::move(Fixture.Process);
    EXPECT_EQ(Fixture.Process.Handle(), nullptr);
    EXPECT_FALSE(Fixture.Process.Running());
    EXPECT_TRUE(Moved.Running());
    PostClose(Fixture.Main);
    EXPECT_EQ(Moved.WaitForExit(WindowTimeout), std::optional<DWORD>(5));
}

struct TShowCase {
    const char* Name;
    std::optional<WORD> Show;
    bool Visible;
    bool Iconic;
    bool InTray;
};

void PrintTo(const TShowCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ShowState : public testing::TestWithParam<TShowCase> {};

// The fixture shows its main window with WinMain's show state, which comes from STARTUPINFO.
TEST_P(ShowState, ReachesTheProgram) {
    TFixture Fixture = StartFixture({.Show = GetParam().Show});
    if (GetParam().InTray) {
        ASSERT_TRUE(WaitForLogEntry(Fixture.Main, "tray"));
    }
    const TWindowFacts Main = ReadWindow(Fixture.Main);
    EXPECT_EQ(Main.Visible, GetParam().Visible);
    EXPECT_EQ(Main.Iconic, GetParam().Iconic);
}

INSTANTIATE_TEST_SUITE_P(Starts, ShowState,
                         testing::Values(TShowCase{"ShowNormal", SW_SHOWNORMAL, true, false, false},
                                         TShowCase{"NoShowState", std::nullopt, true, false, false},
                                         TShowCase{"ShowMinNoActive", SW_SHOWMINNOACTIVE, false, true, true},
                                         TShowCase{"ShowMinimized", SW_SHOWMINIMIZED, false, true, true}),
                         [](const auto& Info) { return Text(Info.param.Name); });

TEST(StartCopies, EightCopiesAreAllSeenAndAllEnd) {
    std::vector<TProcess> Copies = StartCopies(TRAY_FIXTURE_EXE, 8, {.Arguments = "9"});
    ASSERT_EQ(Copies.size(), 8u);
    std::set<DWORD> Ids;
    std::set<HWND> Mains;
    for (const TProcess& Copy : Copies) {
        Ids.insert(Copy.Id());
        const HWND Main = WaitForWindow({.Title = "Fixture Main", .ProcessId = Copy.Id()}, WindowTimeout);
        ASSERT_NE(Main, nullptr) << "copy " << Copy.Id();
        Mains.insert(Main);
    }
    EXPECT_EQ(Ids.size(), 8u);
    EXPECT_EQ(Mains.size(), 8u);
    EXPECT_EQ(FindTopLevelWindows({.Title = "Fixture Main"}).size(), 8u);
    for (HWND Main : Mains)
        PostClose(Main);
    for (const TProcess& Copy : Copies)
        EXPECT_EQ(Copy.WaitForExit(WindowTimeout), std::optional<DWORD>(9)) << "copy " << Copy.Id();
    EXPECT_TRUE(FindTopLevelWindows({.Title = "Fixture Main"}).empty());
}

struct TQuoteCase {
    const char* Name;
    const char* Argument;
    const char* Quoted;
};

void PrintTo(const TQuoteCase& Case, std::ostream* Out) {
    *Out << "[" << Case.Argument << "]";
}

class QuoteArgumentCase : public testing::TestWithParam<TQuoteCase> {};

// Checked against the system's own splitter, which is what a started program's C runtime follows.
TEST_P(QuoteArgumentCase, SplitsBackIntoTheSameArgument) {
    const Text Quoted = QuoteArgument(GetParam().Argument);
    EXPECT_EQ(Quoted, GetParam().Quoted);
    const Text Line = "program " + Quoted + " next";
    std::wstring Wide(Line.begin(), Line.end());
    int Count = 0;
    LPWSTR* Argv = CommandLineToArgvW(Wide.c_str(), &Count);
    ASSERT_NE(Argv, nullptr);
    ASSERT_EQ(Count, 3);
    const std::wstring Back = Argv[1];
    LocalFree(Argv);
    EXPECT_EQ(Text(Back.begin(), Back.end()), GetParam().Argument);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, QuoteArgumentCase,
    testing::Values(TQuoteCase{"Plain", "plain", "plain"}, TQuoteCase{"Empty", "", "\"\""},
                    TQuoteCase{"Blank", "two words", "\"two words\""},
                    TQuoteCase{"Quotes", "say \"hi\"", "\"say \\\"hi\\\"\""},
                    TQuoteCase{"Backslashes", "C:\\dir\\file", "C:\\dir\\file"},
                    TQuoteCase{"TrailingBackslash", "C:\\my dir\\", "\"C:\\my dir\\\\\""},
                    TQuoteCase{"BackslashBeforeQuote", "a\\\"b", "\"a\\\\\\\"b\""}),
    [](const auto& Info) { return Text(Info.param.Name); });

} // namespace
