// Windows of another process: finding them (waiting with a time-out) and reading their facts from outside.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "probe/Errors.h"

namespace Probe {

// What a top-level window must match; a field left empty matches anything.
struct TWindowQuery {
    std::optional<Text> ClassName{};
    std::optional<Text> Title{};
    DWORD ProcessId = 0;
    bool VisibleOnly = false;
};

struct TWindowFacts {
    HWND Handle = nullptr;
    Text ClassName;
    Text Caption;
    RECT WindowRect{}; // screen coordinates
    RECT ClientRect{}; // the client area's own coordinates: left and top are 0
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Owner = nullptr; // GetWindow(GW_OWNER)
    DWORD ProcessId = 0;
    bool Visible = false;
    bool Iconic = false;
    bool Enabled = false;
    int Width() const { return WindowRect.right - WindowRect.left; }
    int Height() const { return WindowRect.bottom - WindowRect.top; }
};

struct TChildFacts {
    HWND Handle = nullptr;
    Text ClassName;
    Text Caption;
    int Id = 0;
    RECT Rect{}; // in the parent's client coordinates
    DWORD Style = 0;
    // The child's own WS_VISIBLE, whether or not its parent is shown.
    bool Visible = false;
};

// Top-level windows that match, front to back; hidden ones too unless the query asks for visible only.
std::vector<HWND> FindTopLevelWindows(const TWindowQuery& Query);
// The first match, waiting up to TimeoutMs for one to appear; null after the time-out.
HWND WaitForWindow(const TWindowQuery& Query, DWORD TimeoutMs);
// All top-level windows of a process, hidden ones included.
std::vector<HWND> ListProcessWindows(DWORD ProcessId);

// Throws if Window is no window (any more).
TWindowFacts ReadWindow(HWND Window);
// The direct children in Z order (the order they were created in, unless a program moves them).
std::vector<TChildFacts> ReadChildren(HWND Parent);

Text WindowClassName(HWND Window);
// WM_GETTEXT with a time-out, so that a program that hangs cannot hang the probe.
Text WindowText(HWND Window);

} // namespace Probe
