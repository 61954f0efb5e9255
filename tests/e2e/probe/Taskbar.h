// The taskbar of Wine's virtual desktop: which windows have a button there, and where it is.
#pragma once

#include <windows.h>

#include <vector>

namespace Probe {

struct TTaskbarButton {
    HWND Window = nullptr; // the window the button stands for
    HWND Button = nullptr;
    bool Visible = false;
    RECT Rect{}; // screen coordinates
};

// The Shell_TrayWnd of the desktop, or null when there is none (no virtual desktop).
HWND TaskbarWindow();
// Every window button, the start button left out; hidden ones too: a hidden window keeps its button hidden.
std::vector<TTaskbarButton> ListTaskbarButtons();
bool HasVisibleTaskbarButton(HWND Window);

} // namespace Probe
