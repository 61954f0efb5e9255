/*
 * Turns the calling thread's last Win32 error into an EProbeError that names the failed step, the
 * code and, if there is one, the system's text.
 */
#include "probe/Errors.h"

#include <windows.h>

namespace Probe {

void RaiseLastError(const Text& What) {
    // Read before anything else, since later calls may replace it.
    const DWORD Code = GetLastError();
    char Buffer[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code, 0, Buffer,
                   sizeof Buffer, nullptr);
    Text Reason(Buffer);
    while (!Reason.empty() && (Reason.back() == '\n' || Reason.back() == '\r' || Reason.back() == ' '))
        Reason.pop_back();
    throw EProbeError(What + " failed: error " + std::to_string(Code) +
                      (Reason.empty() ? "" : " (" + Reason + ")"));
}

} // namespace Probe
