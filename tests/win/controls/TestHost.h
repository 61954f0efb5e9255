// TestHost: a visible top-level container for the control tests (forms are not theirs to use), message
// pumping with the form's Enter/Escape rule, and pixels of a control drawn into memory.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/vcl/Controls.h"

class TTestHost : public TWinControl {
public:
    TTestHost() : TWinControl(nullptr) { SetBounds(120, 120, 360, 260); }
    const char* ClassName() const override { return "TTestHost"; }

    // The handlers a stored form read into this host may bind by name.
    std::map<Text, TNotifyEvent> Methods;
    TNotifyEvent FindPublishedMethod(const Text& Name) override {
        auto Found = Methods.find(Name);
        return Found == Methods.end() ? TNotifyEvent{} : Found->second;
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TWinControl::CreateParams(Params);
        Params.Style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    }
};

// What the form does with Enter and Escape: the focused control first, then every other one.
inline bool PassDialogKey(TWinControl& Host, WORD Key) {
    TControl* Focused = TControl::FromHandle(GetFocus());
    if (Focused && Focused->DialogKey(Key, true))
        return true;
    for (int I = 0; I < Host.ControlCount(); ++I)
        if (Host.Controls(I) != Focused && Host.Controls(I)->DialogKey(Key, false))
            return true;
    return false;
}

// Handles what is queued; Host, when given, gets Enter and Escape as its form would.
inline void Pump(TWinControl* Host = nullptr) {
    MSG Msg;
    while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        if (Host && Msg.message == WM_KEYDOWN && (Msg.wParam == VK_RETURN || Msg.wParam == VK_ESCAPE) &&
            PassDialogKey(*Host, static_cast<WORD>(Msg.wParam)))
            continue;
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
}

// Pumps until Done() holds or TimeoutMs has passed; true when it held.
inline bool PumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs) {
    const DWORD Start = GetTickCount();
    while (!Done()) {
        if (GetTickCount() - Start > TimeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    return true;
}

// A control's client area as its window draws it for WM_PRINTCLIENT, over a background of Sentinel.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<COLORREF> Data;
    COLORREF At(int X, int Y) const { return Data[static_cast<size_t>(Y) * Width + X]; }
    // The bounding box of the pixels for which Match holds; empty when none.
    RECT Find(const std::function<bool(COLORREF)>& Match) const {
        RECT Box{Width, Height, 0, 0};
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                if (Match(At(X, Y))) {
                    Box.left = std::min<LONG>(Box.left, X);
                    Box.top = std::min<LONG>(Box.top, Y);
                    Box.right = std::max<LONG>(Box.right, X + 1);
                    Box.bottom = std::max<LONG>(Box.bottom, Y + 1);
                }
        return Box.right == 0 ? RECT{0, 0, 0, 0} : Box;
    }
};

inline TPixels PrintClient(HWND Wnd, COLORREF Sentinel) {
    RECT Client;
    GetClientRect(Wnd, &Client);
    TPixels Result;
    Result.Width = Client.right;
    Result.Height = Client.bottom;
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Result.Width;
    Info.bmiHeader.biHeight = -Result.Height; // top-down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HDC Screen = GetDC(nullptr);
    HBITMAP Bitmap = CreateDIBSection(Screen, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HDC DC = CreateCompatibleDC(Screen);
    ReleaseDC(nullptr, Screen);
    HGDIOBJ Old = SelectObject(DC, Bitmap);
    HBRUSH Fill = CreateSolidBrush(Sentinel);
    FillRect(DC, &Client, Fill);
    DeleteObject(Fill);
    SendMessageA(Wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* Quads = static_cast<const RGBQUAD*>(Bits);
    for (int I = 0; I < Result.Width * Result.Height; ++I)
        Result.Data.push_back(RGB(Quads[I].rgbRed, Quads[I].rgbGreen, Quads[I].rgbBlue));
    SelectObject(DC, Old);
    DeleteDC(DC);
    DeleteObject(Bitmap);
    return Result;
}

// The size of Shown in Font, measured on its own.
inline SIZE MeasureText(TFont& Font, const Text& Shown) {
    HDC DC = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Font.Handle());
    SIZE Size{};
    GetTextExtentPoint32A(DC, Shown.c_str(), static_cast<int>(Shown.size()), &Size);
    SelectObject(DC, Old);
    ReleaseDC(nullptr, DC);
    return Size;
}

inline DWORD StyleOf(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongA(Wnd, GWL_STYLE));
}

inline DWORD ExStyleOf(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongA(Wnd, GWL_EXSTYLE));
}

inline Text WindowClassOf(HWND Wnd) {
    char Name[64] = {};
    GetClassNameA(Wnd, Name, sizeof Name);
    return Name;
}
