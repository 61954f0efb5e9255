/*
 * Delivers system messages to a program's windows. The posts return at once, so a caller must wait
 * for their effect itself, while the session end waits for each window in turn, up to the timeout.
 */
#include "probe/Messages.h"

#include "probe/Errors.h"
#include "probe/WindowFacts.h"

namespace Probe {

void PostClose(HWND Window) {
    if (!PostMessageA(Window, WM_CLOSE, 0, 0))
        RaiseLastError("PostMessageA(WM_CLOSE)");
}

void PostSysCommand(HWND Window, WPARAM Command, LPARAM LParam) {
    if (!PostMessageA(Window, WM_SYSCOMMAND, Command, LParam))
        RaiseLastError("PostMessageA(WM_SYSCOMMAND)");
}

TEndSessionResult SendEndSession(DWORD ProcessId, LPARAM Reason, DWORD TimeoutMs) {
    TEndSessionResult Result;
    Result.Agreed = true;
    const auto Windows = ListProcessWindows(ProcessId);
    for (HWND Window : Windows) {
        DWORD_PTR Answer = TRUE;
        // A send that times out returns 0, so Answer is not looked at; only a delivered FALSE
        // refuses.
        if (SendMessageTimeoutA(Window, WM_QUERYENDSESSION, 0, Reason, SMTO_NORMAL, TimeoutMs, &Answer) &&
            !Answer)
            Result.Agreed = false;
        ++Result.Windows;
    }
    // A second loop, because wParam depends on the answers of all windows.
    for (HWND Window : Windows) {
        DWORD_PTR Ignored = 0;
        SendMessageTimeoutA(Window, WM_ENDSESSION, Result.Agreed ? TRUE : FALSE, Reason, SMTO_NORMAL,
                            TimeoutMs, &Ignored);
    }
    return Result;
}

} // namespace Probe
