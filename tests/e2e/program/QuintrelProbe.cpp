/*
 * Starts, finds, reads and closes the program for the end-to-end tests, on top of the general
 * window, tray and process calls of Probe. Windows are matched by class and title, labels by
 * position, and waits are bounded by timeouts.
 */
#include "QuintrelProbe.h"

#include "RunningTimeText.h"

using namespace Probe;

TRunningQuintrel StartQuintrel(std::optional<WORD> Show) {
    TRunningQuintrel Running;
    Running.Process = StartProgram(QUINTREL_EXE, {Text(), Show});
    // Started this way the main window exists but is not shown, and waiting for a visible one
    // would run into the timeout.
    const bool Hidden = Show && *Show == SW_SHOWMINNOACTIVE;
    Running.Main =
        WaitForWindow({Text("TForm1"), Text("Computer Quintrel"), Running.Process.Id(), !Hidden}, 15000);
    // A window that is not found is not reported here, so the callers check the handles before
    // they use them.
    Running.ApplicationWindow =
        WaitForWindow({Text("TApplication"), Text("Quintrel"), Running.Process.Id()}, 5000);
    return Running;
}

std::optional<DWORD> CloseQuintrel(TRunningQuintrel& Running) {
    if (Running.Main && IsWindow(Running.Main))
        PostSysCommand(Running.Main, SC_CLOSE);
    return Running.Process.WaitForExit(10000);
}

// Each miss records a test failure, also when a polling condition makes the call, and the empty
// text lets the test go on.
Text LabelAt(HWND Main, int Left, int Top) {
    for (const TChildFacts& Child : ReadChildren(Main))
        if (Child.Rect.left == Left && Child.Rect.top == Top)
            return Child.Caption;
    ADD_FAILURE() << "no label at " << Left << "," << Top;
    return {};
}

bool IsRecentRunningTime(const Text& Shown, ULONGLONG FromMs, ULONGLONG ToMs) {
    // Tries moments 250 ms apart, close enough to skip no second: from 10000 to 10100 it tries
    // 8500, 8750 and so on up to 11000. A start of 1500 or less becomes 0, as the unsigned
    // subtraction would wrap.
    for (ULONGLONG T = FromMs > 1500 ? FromMs - 1500 : 0; T <= ToMs + 999; T += 250)
        if (Shown == FormatRunningTime(T))
            return true;
    return false;
}

std::optional<TTrayIcon> QuintrelTrayIcon(DWORD TimeoutMs) {
    return WaitForTrayIcon([](const TTrayIcon& Icon) { return Icon.Tip.rfind("Quintrel", 0) == 0; },
                           TimeoutMs);
}

// #32768 is the system's window class for menus.
HWND WaitForOpenMenu(DWORD TimeoutMs) {
    return WaitForWindow({Text("#32768"), std::nullopt, 0, true}, TimeoutMs);
}

POINT CentredPlace() {
    // On a desktop of 1024 by 768 this gives 394 and 173, the half pixel being dropped.
    return {(GetSystemMetrics(SM_CXVIRTUALSCREEN) - 236) / 2,
            (GetSystemMetrics(SM_CYVIRTUALSCREEN) - 421) / 2};
}

ULONGLONG SystemTickCount() {
    using TGetTickCount64 = ULONGLONG(WINAPI*)();
    static const auto Get = reinterpret_cast<TGetTickCount64>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
    // Where the 64-bit call does not exist, the 32-bit count serves, which starts again from 0
    // after about 49.7 days.
    return Get ? Get() : GetTickCount();
}
