// The benchmarks' program under Wine: start-up timing, resource samples, and waiting for or closing a window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BareWindow.h"
#include "ResourceSampling.h"
#include "StartupTiming.h"
#include "probe/Probe.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: QuintrelBench startup RUNS QUINTREL_EXE BARE_WINDOW_EXE [VARIANT_EXE...]\n"
                         "       QuintrelBench resources FAST_TICKS_EXE TICKS\n"
                         "       QuintrelBench wait-window CLASS TITLE TIMEOUT_MS\n"
                         "       QuintrelBench close-window CLASS TITLE\n");
    return 2;
}

Text FileName(const Text& Path) {
    const auto Slash = Path.find_last_of("\\/");
    return Slash == Text::npos ? Path : Path.substr(Slash + 1);
}

// Variants: more programs timed in the same turns, to find where a difference comes from: builds of the bare
// window with one thing of Quintrel's added, or builds of Quintrel with one thing changed (their file names
// begin with "Quintrel", and they show Quintrel's main window).
int Startup(int Runs, const Text& Quintrel, const Text& Bare, const std::vector<Text>& Variants) {
    std::vector<TStartupSubject> Subjects = {
        {"Quintrel.exe", Quintrel, "TForm1", "Computer Quintrel"},
        {"BareWindow.exe", Bare, BareWindowClass, BareWindowTitle},
    };
    for (const Text& Variant : Variants) {
        const Text Name = FileName(Variant);
        if (Name.rfind("Quintrel", 0) == 0)
            Subjects.push_back({Name, Variant, "TForm1", "Computer Quintrel"});
        else
            Subjects.push_back({Name, Variant, BareWindowClass, BareWindowTitle});
    }
    const std::vector<TStartupTimes> Times = TimeStartups(Subjects, Runs);
    for (size_t I = 0; I < Subjects.size(); ++I)
        std::printf("%-16s median over %d runs: visible %.1f ms, visible and painted %.1f ms\n",
                    Subjects[I].Name.c_str(), Runs, Median(Times[I].VisibleMs), Median(Times[I].PaintedMs));
    const double Ratio = Median(Times[0].PaintedMs) / Median(Times[1].PaintedMs);
    std::printf("start-up ratio Quintrel.exe / BareWindow.exe (medians, visible and painted): %.3f (target "
                "<= 1.25: %s)\n",
                Ratio, Ratio <= 1.25 ? "met" : "missed");
    return 0;
}

} // namespace

int main(int Argc, char** Argv) {
    try {
        if (Argc >= 5 && std::strcmp(Argv[1], "startup") == 0)
            return Startup(std::atoi(Argv[2]), Argv[3], Argv[4], std::vector<Text>(Argv + 5, Argv + Argc));
        if (Argc == 4 && std::strcmp(Argv[1], "resources") == 0)
            return SampleResources(Argv[2], std::strtoul(Argv[3], nullptr, 10)) ? 0 : 1;
        if (Argc == 5 && std::strcmp(Argv[1], "wait-window") == 0)
            return Probe::WaitForWindow({Text(Argv[2]), Text(Argv[3]), 0, true},
                                        std::strtoul(Argv[4], nullptr, 10))
                       ? 0
                       : 1;
        if (Argc == 4 && std::strcmp(Argv[1], "close-window") == 0) {
            const auto Windows = Probe::FindTopLevelWindows({Text(Argv[2]), Text(Argv[3]), 0, false});
            for (HWND Window : Windows)
                PostMessageA(Window, WM_CLOSE, 0, 0);
            return Windows.empty() ? 1 : 0;
        }
        return Usage();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "QuintrelBench: %s\n", Error.what());
        return 1;
    }
}
