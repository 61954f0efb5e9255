// The fast-tick build's reporter: a message-only window that answers FastTickReportMessage and does nothing
// else.
#pragma once

#include <windows.h>

// Made before the program runs and destroyed after; its messages arrive through the program's own loop.
class TFastTickReporter {
public:
    TFastTickReporter();
    ~TFastTickReporter();
    TFastTickReporter(const TFastTickReporter&) = delete;
    TFastTickReporter& operator=(const TFastTickReporter&) = delete;

private:
    static LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    HWND FHandle = nullptr;
};
