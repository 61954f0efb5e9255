/*
 * Gives each object a hidden window of one shared class and routes that window's messages to the
 * object's handler. The link is the object's address in the window's user data, set after creation
 * and cleared before destruction; outside that span the default procedure answers.
 */
#include "platform/vcl/UtilWindow.h"

#include "platform/vcl/Controls.h"

namespace {
const char UtilWindowClass[] = "TPUtilWindow";
}

TUtilWindow::TUtilWindow(TObject* Sender, THandler Handler) : FSender(Sender), FHandler(std::move(Handler)) {
    HINSTANCE Instance = GetModuleHandleA(nullptr);
    WNDCLASSA Class{};
    // The first object registers the class; later ones find it and go straight to creating their
    // window.
    if (!GetClassInfoA(Instance, UtilWindowClass, &Class)) {
        Class.lpfnWndProc = StaticWndProc;
        Class.hInstance = Instance;
        Class.lpszClassName = UtilWindowClass;
        RegisterClassA(&Class);
    }
    // Top-level rather than message-only, so that broadcasts such as "TaskbarCreated" reach it.
    FHandle = CreateWindowExA(WS_EX_TOOLWINDOW, UtilWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              Instance, nullptr);
    if (!FHandle)
        throw EOutOfResources("Error creating window");
    SetWindowLongPtrA(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TUtilWindow::~TUtilWindow() {
    if (FHandle) {
        // DestroyWindow sends its last messages before it returns, and with the link cleared they
        // cannot reach the handler of an object being destroyed.
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
}

LRESULT CALLBACK TUtilWindow::StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TUtilWindow*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (Self && Self->FHandler) {
        LRESULT Result = 0;
        // The handler's return value says only whether it took the message; the answer itself
        // comes back through Result.
        const bool Handled = GuardedCall(
            Self->FSender, 0, [&]() -> LRESULT { return Self->FHandler(Msg, WParam, LParam, Result); });
        if (Handled)
            return Result;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}
