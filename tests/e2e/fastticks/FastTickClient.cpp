/*
 * Finds the reporter window of a given process and queries it with a registered message under a
 * time limit. While searching, a silent window just counts as not found and the search is
 * repeated; once the window is known, Ask treats silence as an error. TakeSample joins the
 * reporter's counts with a working set read through the process handle.
 */
#include "FastTickClient.h"

#include <psapi.h>

#include <string>

#include "probe/Wait.h"

namespace FastTicks {
namespace {

// Windows gives every process that registers this string the same number, so both sides agree on
// it without sharing a constant.
UINT ReportMessage() {
    static const UINT Message = RegisterWindowMessageA(FastTickReportMessage);
    return Message;
}

// Success is returned apart from the answer because 0 is a valid count. On failure Answer keeps
// its old value.
bool TryAsk(HWND Reporter, TFastTickReport What, DWORD& Answer) {
    DWORD_PTR Result = 0;
    if (!SendMessageTimeoutA(Reporter, ReportMessage(), What, 0, SMTO_ABORTIFHUNG, 5000, &Result))
        return false;
    Answer = static_cast<DWORD>(Result);
    return true;
}

// Several builds may run at once, so the walk goes on past windows of other processes. The alive
// check rejects a window that passes the message to the default procedure, whose answer is 0.
HWND FindReporter(DWORD ProcessId) {
    for (HWND Window = FindWindowExA(HWND_MESSAGE, nullptr, FastTickReporterClass, nullptr); Window;
         Window = FindWindowExA(HWND_MESSAGE, Window, FastTickReporterClass, nullptr)) {
        DWORD Owner = 0;
        GetWindowThreadProcessId(Window, &Owner);
        DWORD Answer = 0;
        if (Owner == ProcessId && TryAsk(Window, frAlive, Answer) && Answer == FastTickAliveAnswer)
            return Window;
    }
    return nullptr;
}

} // namespace

HWND WaitForReporter(DWORD ProcessId, DWORD TimeoutMs) {
    HWND Found = nullptr;
    Probe::WaitUntil([&] { return (Found = FindReporter(ProcessId)) != nullptr; }, TimeoutMs);
    return Found;
}

DWORD Ask(HWND Reporter, TFastTickReport What) {
    DWORD Answer = 0;
    if (!TryAsk(Reporter, What, Answer))
        Probe::RaiseLastError("the fast-tick reporter did not answer report " + std::to_string(What));
    return Answer;
}

// The count returned may be above Ticks, as the program keeps ticking between polls. Now keeps the
// last count seen for the error text.
DWORD WaitForTicks(HWND Reporter, DWORD Ticks, DWORD TimeoutMs) {
    DWORD Now = 0;
    if (!Probe::WaitUntil([&] { return (Now = Ask(Reporter, frTicks)) >= Ticks; }, TimeoutMs))
        throw Probe::EProbeError("only " + std::to_string(Now) + " ticks of " + std::to_string(Ticks) +
                                 " after " + std::to_string(TimeoutMs) + " ms");
    return Now;
}

SIZE_T WorkingSetOf(HANDLE Process) {
    PROCESS_MEMORY_COUNTERS Counters{};
    Counters.cb = sizeof Counters;
    if (!GetProcessMemoryInfo(Process, &Counters, sizeof Counters))
        Probe::RaiseLastError("GetProcessMemoryInfo");
    return Counters.WorkingSetSize;
}

// The readings are taken one after another while the program runs on, so they are close in time
// but not one instant.
TSample TakeSample(HWND Reporter, HANDLE Process) {
    TSample Sample;
    Sample.WorkingSet = WorkingSetOf(Process);
    Sample.Ticks = Ask(Reporter, frTicks);
    Sample.GdiObjects = Ask(Reporter, frGdiObjects);
    Sample.UserObjects = Ask(Reporter, frUserObjects);
    return Sample;
}

} // namespace FastTicks
