/*
 * Starts many copies at the same moment, several rounds over, and checks each time that one is
 * left with a window and the rest ended with 0. Each round closes its survivor before the next
 * begins.
 */
#include <gtest/gtest.h>

#include "probe/Probe.h"

namespace {

using namespace Probe;

constexpr int Copies = 32;
constexpr int Rounds = 5;

const TWindowQuery VisibleMainWindows{Text("TForm1"), Text("Computer Quintrel"), 0, true};

TEST(Race, OfThirtyTwoCopiesStartedAtOnceExactlyOneSurvivesWithItsWindowFiveTimesOver) {
    for (int Round = 1; Round <= Rounds; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        const std::vector<TProcess> Started = StartCopies(QUINTREL_EXE, Copies);
        const TProcess* Survivor = WaitForSoleSurvivor(Started, 60000);
        ASSERT_NE(Survivor, nullptr) << "exactly one copy runs";
        for (const TProcess& Copy : Started) {
            if (&Copy != Survivor) {
                // No waiting: once a sole survivor is reported, the others must have ended.
                EXPECT_EQ(Copy.WaitForExit(0), 0u) << "copy " << Copy.Id();
            }
        }

        // The shared query narrowed to the survivor's process, so the window is known to be its
        // own.
        HWND Main = WaitForWindow(
            {VisibleMainWindows.ClassName, VisibleMainWindows.Title, Survivor->Id(), true}, 10000);
        ASSERT_NE(Main, nullptr) << "the survivor shows the main window";
        EXPECT_EQ(FindTopLevelWindows(VisibleMainWindows).size(), 1u);
        // The next round's copies must find no first copy.
        PostSysCommand(Main, SC_CLOSE);
        // An ASSERT, because a copy still running would spoil the later rounds.
        ASSERT_EQ(Survivor->WaitForExit(10000), 0u);
    }
}

} // namespace
