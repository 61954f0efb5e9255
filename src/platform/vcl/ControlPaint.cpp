/*
 * Has a parent erase its background straight into a child's DC, clipped to the child.
 */
#include "platform/vcl/ControlPaint.h"

void PaintParentBackground(TControl* Control, HDC DC) {
    TWinControl* Parent = Control->Parent();
    if (!Parent || !Parent->HandleAllocated() || !Control->HandleAllocated())
        return;
    HWND Wnd = Control->Handle();
    const int Saved = SaveDC(DC);
    RECT Client;
    GetClientRect(Wnd, &Client);
    IntersectClipRect(DC, Client.left, Client.top, Client.right, Client.bottom);
    POINT Offset{0, 0};
    MapWindowPoints(Wnd, Parent->Handle(), &Offset, 1);
    POINT Origin;
    GetViewportOrgEx(DC, &Origin);
    // For a child at (10, 20) the origin moves by (-10, -20), so parent point (10, 20) lands on
    // child point (0, 0).
    SetViewportOrgEx(DC, Origin.x - Offset.x, Origin.y - Offset.y, nullptr);
    SendMessageA(Parent->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, Saved);
}
