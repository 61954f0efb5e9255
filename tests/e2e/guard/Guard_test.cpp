/*
 * Runs the fixture program as real processes and judges the guard from outside, by exit codes and
 * by the windows on the desktop. Each test finds the main window of the copy that should run and
 * ends that copy with a posted close, which must give exit code 0. Where copies have to be told
 * apart, the window query carries the process id.
 */
#include <gtest/gtest.h>

#include "probe/Probe.h"

namespace {

using namespace Probe;

const TWindowQuery MainWindow{Text("TGuardForm"), Text("Guard Fixture Main"), 0, true};

TWindowQuery ApplicationWindowOf(DWORD ProcessId) {
    return {Text("TApplication"), Text("Guard Fixture"), ProcessId, false};
}

TEST(SingleInstanceGuard, OfSixteenCopiesStartedAtOnceExactlyOneRunsAndTheOthersEndWithZero) {
    std::vector<TProcess> Copies = StartCopies(GUARD_FIXTURE_EXE, 16);
    const TProcess* First = WaitForSoleSurvivor(Copies, 30000);
    ASSERT_NE(First, nullptr) << "exactly one copy runs";
    for (const auto& Copy : Copies) {
        // First points into Copies, so comparing addresses singles out the survivor.
        if (&Copy != First) {
            // A timeout of 0 is enough: the wait above returned a sole survivor, so the other
            // fifteen have already ended.
            EXPECT_EQ(Copy.WaitForExit(0), 0u) << "copy " << Copy.Id();
        }
    }
    HWND Main = WaitForWindow(MainWindow, 5000);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(FindTopLevelWindows(MainWindow).size(), 1u) << "the second copies showed nothing";
    EXPECT_EQ(ReadWindow(Main).ProcessId, First->Id());
    PostClose(Main);
    EXPECT_EQ(First->WaitForExit(10000), 0u);
}

TEST(SingleInstanceGuard, AFirstCopyKilledWithoutItsEndLeavesTheMutexToTheNextCopy) {
    TProcess First = StartProgram(GUARD_FIXTURE_EXE);
    ASSERT_NE(WaitForWindow({MainWindow.ClassName, MainWindow.Title, First.Id(), true}, 10000), nullptr);
    // The wait for the window comes first so that the copy is up and running when it is killed.
    First.Kill();
    TProcess Next = StartProgram(GUARD_FIXTURE_EXE);
    HWND Main = WaitForWindow({MainWindow.ClassName, MainWindow.Title, Next.Id(), true}, 10000);
    ASSERT_NE(Main, nullptr) << "the next copy runs as the first";
    // A window alone does not show that the copy stays, so it must outlive another 500 ms.
    EXPECT_FALSE(Next.WaitForExit(500).has_value());
    PostClose(Main);
    EXPECT_EQ(Next.WaitForExit(10000), 0u);
}

TEST(SingleInstanceGuard, ASecondCopyBringsAMinimisedFirstCopyBackAndEnds) {
    TProcess First = StartProgram(GUARD_FIXTURE_EXE);
    HWND Main = WaitForWindow({MainWindow.ClassName, MainWindow.Title, First.Id(), true}, 10000);
    ASSERT_NE(Main, nullptr);
    HWND FirstApplication = WaitForWindow(ApplicationWindowOf(First.Id()), 5000);
    ASSERT_NE(FirstApplication, nullptr);
    PostSysCommand(Main, SC_MINIMIZE);
    // The command goes to the main form, but it is the application window that turns iconic.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(FirstApplication) != FALSE; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Main); }, 3000))
        << "the owned main window goes with its owner";

    TProcess Second = StartProgram(GUARD_FIXTURE_EXE);
    EXPECT_EQ(Second.WaitForExit(10000), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(FirstApplication) && IsWindowVisible(Main); }, 5000));
    EXPECT_TRUE(First.Running());
    PostClose(Main);
    EXPECT_EQ(First.WaitForExit(10000), 0u);
}

} // namespace
