// The running program as the end-to-end tests see it from outside: its windows, labels and tray icon.
#pragma once

#include <gtest/gtest.h>

#include "probe/Probe.h"
#include "platform/vcl/System.h"

// One started copy of Quintrel.exe with its main and application windows found.
struct TRunningQuintrel {
    Probe::TProcess Process;
    HWND Main = nullptr;
    HWND ApplicationWindow = nullptr;
};

// Starts the program and waits for its windows; with Show 7 the main window is waited for hidden.
TRunningQuintrel StartQuintrel(std::optional<WORD> Show = SW_SHOWNORMAL);
// Ends a copy through its main window's close and waits for its exit code.
std::optional<DWORD> CloseQuintrel(TRunningQuintrel& Running);

// The text of the label whose top-left corner is at (Left, Top) of the main window's client area.
Text LabelAt(HWND Main, int Left, int Top);
// Whether Text is the running time of a moment between FromMs - 1500 and ToMs.
bool IsRecentRunningTime(const Text& Shown, ULONGLONG FromMs, ULONGLONG ToMs);

std::optional<Probe::TTrayIcon> QuintrelTrayIcon(DWORD TimeoutMs);
// The visible pop-up menu window, once it is open.
HWND WaitForOpenMenu(DWORD TimeoutMs = 3000);

// The system's 64-bit tick count (the program reads the same one).
ULONGLONG SystemTickCount();

// Where the main window is centred on the desktop at its first showing.
POINT CentredPlace();
