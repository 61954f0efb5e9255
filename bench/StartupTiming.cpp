/*
 * Measures how long programs take to show and fully paint their main window, judged by the pixels
 * on the screen. LearnPicture records for each subject what the finished window looks like and
 * which pixels don't hold still. TimeOneStart then polls a new process until the screen matches
 * that record. One grabber serves every capture, and CloseAndWait ends each process before the
 * next start, so that windows of earlier runs don't cover or slow the one being measured.
 */
#include "StartupTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "ScreenCapture.h"
#include "probe/Probe.h"

namespace {

using namespace Probe;

constexpr DWORD StartTimeoutMs = 20000;
// The settled picture must hold this long; what changes in the following while is left out of comparisons.
constexpr DWORD SettleMs = 300;
// Longer than a second, so a clock showing seconds changes at least once while being watched.
constexpr DWORD ClockChangeMs = 1200;
// Between runs, so that the desktop is quiet again when the next program starts.
constexpr DWORD PauseMs = 300;

// The frequency is fixed while the system runs, so it is read once, on the first call. At 10000000
// counts a second, TicksPerMs is 10000.
double Now() {
    static const double TicksPerMs = [] {
        LARGE_INTEGER Frequency;
        QueryPerformanceFrequency(&Frequency);
        return Frequency.QuadPart / 1000.0;
    }();
    LARGE_INTEGER Counter;
    QueryPerformanceCounter(&Counter);
    return Counter.QuadPart / TicksPerMs;
}

// Class and title may also fit a window of another process, so the search goes on behind each find
// until the owner is the started process.
HWND FindMainWindow(const TStartupSubject& Subject, DWORD ProcessId) {
    for (HWND Window = FindWindowExA(nullptr, nullptr, Subject.ClassName.c_str(), Subject.Title.c_str());
         Window; Window = FindWindowExA(nullptr, Window, Subject.ClassName.c_str(), Subject.Title.c_str())) {
        DWORD Owner = 0;
        GetWindowThreadProcessId(Window, &Owner);
        if (Owner == ProcessId)
            return Window;
    }
    return nullptr;
}

RECT WindowRectOf(HWND Window) {
    RECT Rect{};
    GetWindowRect(Window, &Rect);
    return Rect;
}

// Without a window nothing is posted and the process has to end by itself. A process that outlasts
// the wait is killed before the error is thrown, so it doesn't stay on the desktop.
void CloseAndWait(const TStartupSubject& Subject, const TProcess& Process, HWND Main) {
    if (Main)
        PostMessageA(Main, WM_CLOSE, 0, 0);
    const auto Code = Process.WaitForExit(10000);
    if (!Code) {
        Process.Kill();
        throw EProbeError(Subject.Name + " did not end within 10 s of WM_CLOSE");
    }
    if (*Code != 0)
        throw EProbeError(Subject.Name + " ended with exit code " + std::to_string(*Code));
    Sleep(PauseMs);
}

// One untimed start: the window's picture once it has held still, and which pixels change on their own.
TReferencePicture LearnPicture(const TStartupSubject& Subject, TScreenGrabber& Grabber) {
    TProcess Process = StartProgram(Subject.Path);
    HWND Main = nullptr;
    // The condition also stores the window in Main, which the rest of the function uses.
    if (!WaitUntil([&] { return (Main = FindMainWindow(Subject, Process.Id())) && IsWindowVisible(Main); },
                   StartTimeoutMs))
        throw EProbeError(Subject.Name + ": no visible main window");
    TScreenPicture Last = Grabber.Capture(WindowRectOf(Main));
    double StillSince = Now();
    const double Deadline = Now() + StartTimeoutMs;
    // Each change restarts the 300 ms, so only an unbroken still stretch ends the loop. The
    // deadline stops a window that keeps changing.
    while (Now() - StillSince < SettleMs) {
        if (Now() > Deadline)
            throw EProbeError(Subject.Name + ": the window never held still");
        Sleep(10);
        TScreenPicture Next = Grabber.Capture(WindowRectOf(Main));
        if (Next.Pixels != Last.Pixels || !EqualRect(&Next.Rect, &Last.Rect)) {
            Last = std::move(Next);
            StillSince = Now();
        }
    }
    // Whatever changes in the next while changes by itself (the running time).
    TReferencePicture Reference;
    // Every pixel starts as unchanging.
    Reference.Changing.resize(Last.Pixels.size());
    const double WatchEnd = Now() + ClockChangeMs;
    while (Now() < WatchEnd) {
        Sleep(50);
        const TScreenPicture Later = Grabber.Capture(WindowRectOf(Main));
        if (!EqualRect(&Later.Rect, &Last.Rect))
            throw EProbeError(Subject.Name + ": the window moved");
        // Marks add up over all the captures: a pixel that differs once is left out for good, even
        // if it later returns to its old colour.
        for (size_t I = 0; I < Last.Pixels.size(); ++I)
            if (Last.Pixels[I] != Later.Pixels[I])
                Reference.Changing[I] = true;
    }
    // Moved only now, since the loop above still compares with Last.
    Reference.Picture = std::move(Last);
    CloseAndWait(Subject, Process, Main);
    return Reference;
}

// Milliseconds since just before the process was started; a VisibleMs of 0 means that the window
// hasn't been seen visible yet.
struct TOneRun {
    double VisibleMs = 0;
    double PaintedMs = 0;
};

TOneRun TimeOneStart(const TStartupSubject& Subject, const TReferencePicture& Reference,
                     TScreenGrabber& Grabber) {
    // Converted before the clock starts, so the conversion isn't part of the measured time.
    const Text Path = WindowsPathOf(Subject.Path);
    TOneRun Run;
    const double Start = Now();
    TProcess Process = StartProgram(Path);
    HWND Main = nullptr;
    for (;;) {
        // Taken before the search and the capture, so their cost in this round isn't added to
        // VisibleMs. PaintedMs reads the clock again after the match and does include them.
        const double Elapsed = Now() - Start;
        if (Elapsed > StartTimeoutMs) {
            Process.Kill();
            throw EProbeError(Subject.Name + ": not painted within " + std::to_string(StartTimeoutMs) +
                              " ms");
        }
        if (!Main)
            Main = FindMainWindow(Subject, Process.Id());
        if (Main && IsWindowVisible(Main)) {
            if (Run.VisibleMs == 0)
                Run.VisibleMs = Elapsed;
            // The rectangle must match as well, so a subject has to open at the same place and
            // size as when its picture was learnt.
            if (Matches(Grabber.Capture(WindowRectOf(Main)), Reference)) {
                Run.PaintedMs = Now() - Start;
                break;
            }
        }
        // Leaves the processor to the starting program between polls; the results can be no finer
        // than one round of this loop.
        Sleep(1);
    }
    CloseAndWait(Subject, Process, Main);
    return Run;
}

} // namespace

// Sorts its own copy, so the caller's run order survives. 10, 20, 30 and 40 give 25, the mean of
// the middle two; an empty list gives 0.
double Median(std::vector<double> Values) {
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

std::vector<TStartupTimes> TimeStartups(const std::vector<TStartupSubject>& Subjects, int Runs) {
    TScreenGrabber Grabber;
    std::vector<TReferencePicture> References;
    for (const TStartupSubject& Subject : Subjects) {
        References.push_back(LearnPicture(Subject, Grabber));
        std::printf("%s: settled picture learnt (%d of %zu pixels change by themselves)\n",
                    Subject.Name.c_str(), References.back().ChangingCount(),
                    References.back().Picture.Pixels.size());
    }
    std::vector<TStartupTimes> Times(Subjects.size());
    for (int Run = 1; Run <= Runs; ++Run) {
        // With the subjects taking turns, a slow drift of the machine's load falls on all of them
        // alike. Times and References share the index of Subjects.
        for (size_t I = 0; I < Subjects.size(); ++I) {
            const TOneRun One = TimeOneStart(Subjects[I], References[I], Grabber);
            Times[I].VisibleMs.push_back(One.VisibleMs);
            Times[I].PaintedMs.push_back(One.PaintedMs);
            std::printf("run %2d %-16s visible %7.1f ms  painted %7.1f ms\n", Run, Subjects[I].Name.c_str(),
                        One.VisibleMs, One.PaintedMs);
            std::fflush(stdout);
        }
    }
    return Times;
}
