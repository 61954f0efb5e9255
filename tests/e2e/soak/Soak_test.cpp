/*
 * Runs a build of the program with a fast timer and checks that its ticks leak neither GDI nor
 * USER objects nor memory. The program's reporter window gives the tick count and takes commands,
 * and the samples are taken through it and the process handle. The first test compares samples
 * over many ticks; the second proves that the counters notice single objects, without which steady
 * counts would mean nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "FastTickClient.h"
#include "probe/Probe.h"

namespace {

using namespace Probe;
using namespace FastTicks;

// The fast-tick build ticks every 10 ms (the shortest interval Windows and Wine give), 100 ticks a second.
constexpr DWORD CountsFrom = 10;
// Wine's own first-run growth (font and text caches, the window surfaces, the counters' own first walk)
// happens in the first second or so: the working set is compared from here on.
constexpr DWORD WarmUpTicks = 150;
// At 100 ticks a second this is about six seconds, sampled about once a second.
constexpr DWORD SoakTicks = 600;
constexpr DWORD SampleEvery = 100;
constexpr SIZE_T AllowedGrowth = 64 * 1024;

// One fast-tick copy; the tests check both handles before use, as a window not found in time
// leaves its handle null.
struct TRunningFastTicks {
    TProcess Process;
    HWND Main = nullptr;
    HWND Reporter = nullptr;
};

TRunningFastTicks StartFastTicks() {
    TRunningFastTicks Running;
    Running.Process = StartProgram(QUINTREL_FAST_TICKS_EXE);
    Running.Main =
        WaitForWindow({Text("TForm1"), Text("Computer Quintrel"), Running.Process.Id(), true}, 15000);
    Running.Reporter = WaitForReporter(Running.Process.Id(), 5000);
    return Running;
}

std::optional<DWORD> Close(TRunningFastTicks& Running) {
    PostSysCommand(Running.Main, SC_CLOSE);
    return Running.Process.WaitForExit(10000);
}

Text Describe(const TSample& Sample) {
    return "tick " + std::to_string(Sample.Ticks) + ": GDI " + std::to_string(Sample.GdiObjects) + ", USER " +
           std::to_string(Sample.UserObjects) + ", working set " + std::to_string(Sample.WorkingSet / 1024) +
           " KB";
}

TEST(Soak, OverSixHundredTicksTheGdiAndUserCountsStayAndTheWorkingSetGrowsLessThan64KB) {
    TRunningFastTicks Q = StartFastTicks();
    ASSERT_NE(Q.Main, nullptr);
    ASSERT_NE(Q.Reporter, nullptr);

    WaitForTicks(Q.Reporter, CountsFrom, 10000);
    // The baseline for the object counts, taken before the warm-up: unlike the working set, they
    // must not move even during it.
    const TSample First = TakeSample(Q.Reporter, Q.Process.Handle());
    ASSERT_GT(First.GdiObjects, 0u) << "the counter finds the program's fonts and brushes";
    ASSERT_GT(First.UserObjects, 0u) << "the counter finds the program's windows";

    WaitForTicks(Q.Reporter, First.Ticks + WarmUpTicks, 10000);
    // The first sample after the warm-up is the baseline for the working set.
    std::vector<TSample> Samples{TakeSample(Q.Reporter, Q.Process.Handle())};
    const DWORD End = Samples.front().Ticks + SoakTicks;
    while (Samples.back().Ticks < End) {
        // The next wait counts from the tick the last sample really saw, so a late sample moves
        // the following ones and does not crowd them.
        WaitForTicks(Q.Reporter, Samples.back().Ticks + SampleEvery, 10000);
        Samples.push_back(TakeSample(Q.Reporter, Q.Process.Handle()));
    }

    // The figures are printed on success too, so that a slow drift within the limit can be seen.
    std::printf("%s\n", Describe(First).c_str());
    for (const TSample& Sample : Samples) {
        std::printf("%s\n", Describe(Sample).c_str());
        EXPECT_EQ(Sample.GdiObjects, First.GdiObjects) << Describe(Sample);
        EXPECT_EQ(Sample.UserObjects, First.UserObjects) << Describe(Sample);
    }
    const TSample& Warm = Samples.front();
    const TSample& Last = Samples.back();
    EXPECT_GE(Last.Ticks - First.Ticks, SoakTicks);
    // The allowance is added to the warm value instead of subtracting the two samples, so a
    // working set that has shrunk passes as well.
    EXPECT_LT(Last.WorkingSet, Warm.WorkingSet + AllowedGrowth) << Describe(Warm) << " -> " << Describe(Last);
    EXPECT_EQ(Close(Q), 0u);
}

// The counts that the soak compares are real: one more pen and one more menu in the program show in them.
TEST(Soak, TheCountsFollowObjectsThatTheProgramMakesAndFrees) {
    TRunningFastTicks Q = StartFastTicks();
    ASSERT_NE(Q.Main, nullptr);
    ASSERT_NE(Q.Reporter, nullptr);
    WaitForTicks(Q.Reporter, CountsFrom, 10000);
    const TSample Before = TakeSample(Q.Reporter, Q.Process.Handle());
    // The answer 1 is required before going on: without the objects held, the comparison below
    // would say nothing.
    ASSERT_EQ(Ask(Q.Reporter, frHoldObjects), 1u);
    const TSample Holding = TakeSample(Q.Reporter, Q.Process.Handle());
    ASSERT_EQ(Ask(Q.Reporter, frFreeObjects), 1u);
    const TSample After = TakeSample(Q.Reporter, Q.Process.Handle());
    EXPECT_EQ(Holding.GdiObjects, Before.GdiObjects + 1);
    EXPECT_EQ(Holding.UserObjects, Before.UserObjects + 1);
    // Back to the starting counts, so freeing is seen as well as making.
    EXPECT_EQ(After.GdiObjects, Before.GdiObjects);
    EXPECT_EQ(After.UserObjects, Before.UserObjects);
    EXPECT_EQ(Close(Q), 0u);
}

} // namespace
