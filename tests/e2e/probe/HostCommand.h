// Linux programs of the host (xdotool, ImageMagick) run from inside Wine, waited for, with their results.
#pragma once

#include <windows.h>

#include <vector>

#include "probe/Errors.h"

namespace Probe {

struct THostResult {
    int ExitStatus = -1;
    Text Output; // standard output
    Text Errors; // standard error
};

// Runs Argv (Argv[0] found on the host's PATH) through /bin/sh and waits up to TimeoutMs for it to end.
// Wine starts a Unix program but gives no process handle for it, so the shell leaves its exit status in a
// file that is polled for. Throws when the program cannot be started or does not end in time.
THostResult RunHostProgram(const std::vector<Text>& Argv, DWORD TimeoutMs = 10000);
// As RunHostProgram, and throws unless the exit status is 0.
THostResult RunHostProgramOrThrow(const std::vector<Text>& Argv, DWORD TimeoutMs = 10000);

} // namespace Probe
