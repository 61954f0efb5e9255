// Messages that the system or a user would send to a program: closing it, its system commands, a session end.
#pragma once

#include <windows.h>

namespace Probe {

void PostClose(HWND Window);
void PostSysCommand(HWND Window, WPARAM Command, LPARAM LParam = 0);

struct TEndSessionResult {
    int Windows = 0;     // top-level windows asked
    bool Agreed = false; // every one answered WM_QUERYENDSESSION with TRUE
};

// As Windows does at log-off: WM_QUERYENDSESSION to every top-level window of the process, hidden ones
// included, then WM_ENDSESSION to each with wParam 1 if all agreed, else with wParam 0. A window that does
// not answer within TimeoutMs counts as agreeing, as Windows ends such a program anyway.
TEndSessionResult SendEndSession(DWORD ProcessId, LPARAM Reason = ENDSESSION_LOGOFF, DWORD TimeoutMs = 5000);

} // namespace Probe
