/*
 * Runs the fast-tick program once and prints how its resource use develops. Three samples are
 * taken through its reporter window and process handle: soon after the start, after a warm-up and
 * at the requested tick. Object counts are compared with the first sample, the working set with
 * the second. At the end the main window is asked to close and the exit code decides the result.
 */
#include "ResourceSampling.h"

#include <cstdio>

#include "FastTickClient.h"
#include "probe/Probe.h"

namespace {

using namespace Probe;
using namespace FastTicks;

void Print(const char* What, const TSample& Sample) {
    std::printf("%-22s tick %6lu  GDI objects %4lu  USER objects %4lu  working set %7.1f KB\n", What,
                static_cast<unsigned long>(Sample.Ticks), static_cast<unsigned long>(Sample.GdiObjects),
                static_cast<unsigned long>(Sample.UserObjects), Sample.WorkingSet / 1024.0);
    // Shows each line at once even when the output goes to a pipe or file.
    std::fflush(stdout);
}

} // namespace

bool SampleResources(const Text& FastTicksPath, unsigned long Ticks) {
    TProcess Process = StartProgram(FastTicksPath);
    HWND Main = WaitForWindow({Text("TForm1"), Text("Computer Quintrel"), Process.Id(), true}, 20000);
    HWND Reporter = WaitForReporter(Process.Id(), 5000);
    if (!Main || !Reporter)
        throw EProbeError("the fast-tick build shows no main window or no reporter");
    const double TicksPerSecond = 100;
    WaitForTicks(Reporter, 10, 10000);
    const TSample Start = TakeSample(Reporter, Process.Handle());
    Print("after start", Start);
    // Wine's first-run growth is over after the first second or so (see the soak test).
    WaitForTicks(Reporter, Start.Ticks + 150, 10000);
    const TSample Warm = TakeSample(Reporter, Process.Handle());
    Print("after warm-up", Warm);
    // Three times the nominal duration plus 30 s: 6000 ticks at 100 a second give 60 * 3000 +
    // 30000 = 210000 ms.
    const DWORD Budget = static_cast<DWORD>(Ticks / TicksPerSecond * 3000 + 30000);
    WaitForTicks(Reporter, Ticks, Budget);
    const TSample End = TakeSample(Reporter, Process.Handle());
    Print("after the ticks", End);
    std::printf(
        "GDI objects %+ld, USER objects %+ld from tick %lu to %lu; working set %+.1f KB from warm-up\n",
        static_cast<long>(End.GdiObjects) - static_cast<long>(Start.GdiObjects),
        static_cast<long>(End.UserObjects) - static_cast<long>(Start.UserObjects),
        static_cast<unsigned long>(Start.Ticks), static_cast<unsigned long>(End.Ticks),
        (static_cast<double>(End.WorkingSet) - static_cast<double>(Warm.WorkingSet)) / 1024.0);
    PostSysCommand(Main, SC_CLOSE);
    const auto Code = Process.WaitForExit(10000);
    // An empty Code, when no exit came in time, counts as failure too.
    return Code && *Code == 0;
}
