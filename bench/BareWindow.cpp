// The floor of the start-up benchmark: one captioned window of the main window's size, painted, and a
// message loop; nothing else.
#include <windows.h>

#include "BareWindow.h"

namespace {

LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC DC = BeginPaint(Wnd, &Paint);
        RECT Client;
        GetClientRect(Wnd, &Client);
        SetBkMode(DC, TRANSPARENT);
        DrawTextA(DC, BareWindowTitle, -1, &Client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(Wnd, &Paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show) {
    WNDCLASSA Class{};
    Class.lpfnWndProc = WndProc;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = BareWindowClass;
    if (!RegisterClassA(&Class))
        return 1;
    // Centred on the desktop, as Quintrel's main window is, with the same frame.
    const int Left = (GetSystemMetrics(SM_CXSCREEN) - BareWindowWidth) / 2;
    const int Top = (GetSystemMetrics(SM_CYSCREEN) - BareWindowHeight) / 2;
    HWND Wnd = CreateWindowExA(0, BareWindowClass, BareWindowTitle,
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, Left, Top,
                               BareWindowWidth, BareWindowHeight, nullptr, nullptr, Instance, nullptr);
    if (!Wnd)
        return 1;
    ShowWindow(Wnd, Show);
    UpdateWindow(Wnd);
    MSG Msg;
    while (GetMessageA(&Msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return 0;
}
