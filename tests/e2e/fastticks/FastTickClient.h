// Asking a running fast-tick build for its ticks and objects, and reading its working set from outside.
#pragma once

#include <windows.h>

#include "FastTickReport.h"
#include "probe/Errors.h"

namespace FastTicks {

// The reporter window of process ProcessId once it answers, or null after TimeoutMs.
HWND WaitForReporter(DWORD ProcessId, DWORD TimeoutMs);
// One answer; throws Probe::EProbeError when the reporter does not answer within 5 s.
DWORD Ask(HWND Reporter, TFastTickReport What);
// Waits until the program has handled at least Ticks ticks; the count then, or throws after TimeoutMs.
DWORD WaitForTicks(HWND Reporter, DWORD Ticks, DWORD TimeoutMs);

struct TSample {
    DWORD Ticks = 0;
    DWORD GdiObjects = 0;
    DWORD UserObjects = 0;
    SIZE_T WorkingSet = 0; // bytes
};

// The working set first, read from outside, so that the counting itself cannot touch it.
TSample TakeSample(HWND Reporter, HANDLE Process);
SIZE_T WorkingSetOf(HANDLE Process);

} // namespace FastTicks
