// A hidden top-level window whose messages go to a handler of ours: for timers, menus and notifications.
#pragma once

#include <windows.h>

#include <functional>

class TObject;

class TUtilWindow {
public:
    // Handler returns true when it handled the message (Result is then the answer); otherwise the
    // default procedure answers. Errors it raises go to the application's error handler.
    using THandler = std::function<bool(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result)>;
    TUtilWindow(TObject* Sender, THandler Handler);
    ~TUtilWindow();
    TUtilWindow(const TUtilWindow&) = delete;
    TUtilWindow& operator=(const TUtilWindow&) = delete;

    HWND Handle() const { return FHandle; }

private:
    static LRESULT CALLBACK StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    TObject* FSender;
    THandler FHandler;
    HWND FHandle = nullptr;
};
