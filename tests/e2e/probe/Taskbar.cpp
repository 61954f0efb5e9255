/*
 * Finds the taskbar and reads its buttons by walking its child windows. Nothing is kept between
 * calls, so each list shows the moment it was made. Without a taskbar the list is empty and no
 * window counts as having a button.
 */
#include "probe/Taskbar.h"

#include "probe/WindowFacts.h"

namespace Probe {

HWND TaskbarWindow() {
    return FindWindowA("Shell_TrayWnd", nullptr);
}

std::vector<TTaskbarButton> ListTaskbarButtons() {
    std::vector<TTaskbarButton> Buttons;
    const HWND Taskbar = TaskbarWindow();
    if (!Taskbar)
        return Buttons;
    for (HWND Child = GetWindow(Taskbar, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
        // Explorer gives each button the handle of its window as control id; the start button has 0.
        const auto Id = static_cast<UINT_PTR>(GetWindowLongPtrA(Child, GWLP_ID));
        if (!Id || WindowClassName(Child) != "Button")
            continue;
        TTaskbarButton Button;
        // The control id is the window's handle, so the cast gives it back.
        Button.Window = reinterpret_cast<HWND>(Id);
        Button.Button = Child;
        Button.Visible = IsWindowVisible(Child);
        GetWindowRect(Child, &Button.Rect);
        Buttons.push_back(Button);
    }
    return Buttons;
}

// A hidden button does not count, though ListTaskbarButtons returns it.
bool HasVisibleTaskbarButton(HWND Window) {
    for (const TTaskbarButton& Button : ListTaskbarButtons())
        if (Button.Window == Window && Button.Visible)
            return true;
    return false;
}

} // namespace Probe
