/*
 * Checks from outside that only one copy of the program stays running, first with a copy started
 * after another and then with eight started together. The losers must end with exit code 0 and
 * leave a single visible main window.
 */
#include "QuintrelProbe.h"

namespace {

using namespace Probe;

TEST(Quintrel, ASecondCopyEndsWithZeroAndShowsNothing) {
    TRunningQuintrel First = StartQuintrel();
    ASSERT_NE(First.Main, nullptr);
    TProcess Second = StartProgram(QUINTREL_EXE);
    EXPECT_EQ(Second.WaitForExit(10000), 0u);
    // No process id is given, so a window of the second copy would be counted too.
    EXPECT_EQ(FindTopLevelWindows({Text("TForm1"), std::nullopt, 0, true}).size(), 1u);
    EXPECT_TRUE(First.Process.Running());
    EXPECT_EQ(CloseQuintrel(First), 0u);
}

TEST(Quintrel, OfEightCopiesStartedAtOnceOneRuns) {
    std::vector<TProcess> Copies = StartCopies(QUINTREL_EXE, 8);
    const TProcess* First = WaitForSoleSurvivor(Copies, 30000);
    ASSERT_NE(First, nullptr) << "exactly one copy runs";
    for (const auto& Copy : Copies) {
        // The survivor is a pointer into Copies, so it is told apart by address. The others are
        // not waited for: they must have ended already.
        if (&Copy != First) {
            EXPECT_EQ(Copy.WaitForExit(0), 0u);
        }
    }
    HWND Main = WaitForWindow({Text("TForm1"), Text("Computer Quintrel"), 0, true}, 10000);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(FindTopLevelWindows({Text("TForm1"), std::nullopt, 0, true}).size(), 1u);
    PostSysCommand(Main, SC_CLOSE);
    for (const auto& Copy : Copies)
        EXPECT_EQ(Copy.WaitForExit(10000), 0u);
}

} // namespace
