#include "FastTimer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/Seams.h"

namespace {

UINT_PTR(WINAPI* RealSetTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = nullptr;
UINT Divisor = 1000;
DWORD Ticks = 0;

// Each timer window's own procedure, behind the counting one; timer ids per window.
std::map<HWND, WNDPROC>& CountedWindows() {
    static std::map<HWND, WNDPROC> Windows;
    return Windows;
}

std::map<HWND, UINT_PTR>& TimerIds() {
    static std::map<HWND, UINT_PTR> Ids;
    return Ids;
}

LRESULT CALLBACK CountingWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    const auto Found = CountedWindows().find(Wnd);
    // Not ours any more only after WM_NCDESTROY, when nothing else comes.
    const WNDPROC Original = Found == CountedWindows().end() ? DefWindowProcA : Found->second;
    if (Msg == WM_TIMER) {
        const auto Id = TimerIds().find(Wnd);
        if (Id != TimerIds().end() && Id->second == WParam)
            ++Ticks;
    }
    if (Msg == WM_NCDESTROY) {
        SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original));
        CountedWindows().erase(Wnd);
        TimerIds().erase(Wnd);
    }
    return CallWindowProcA(Original, Wnd, Msg, WParam, LParam);
}

void CountTicksOf(HWND Wnd, UINT_PTR Id) {
    TimerIds()[Wnd] = Id;
    if (CountedWindows().count(Wnd))
        return;
    const auto Original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingWndProc)));
    if (Original)
        CountedWindows().emplace(Wnd, Original);
}

UINT_PTR WINAPI FastSetTimer(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC Proc) {
    const UINT_PTR Result = RealSetTimer(Wnd, Id, std::max(1u, Elapse / Divisor), Proc);
    // A timer with a procedure of its own is handed to that procedure, not to the window.
    if (Result && Wnd && !Proc)
        CountTicksOf(Wnd, Id);
    return Result;
}

} // namespace

void InstallFastTimer() {
    if (const char* Value = std::getenv("QUINTREL_TICK_DIVISOR")) {
        const long Parsed = std::strtol(Value, nullptr, 10);
        if (Parsed > 0)
            Divisor = static_cast<UINT>(Parsed);
    }
    RealSetTimer = std::exchange(Seams.SetTimer, FastSetTimer);
}

DWORD FastTimerTicks() {
    return Ticks;
}
