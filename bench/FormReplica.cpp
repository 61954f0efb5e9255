// The main window's own windows built straight on Win32, for comparison: the bare window with Quintrel's menu
// bar, its sixteen label and bevel windows (STATIC, the same styles, places and fonts) and the two facts that
// change the size of their labels on the first activation. What start-up costs for these windows alone.
#include <windows.h>

#include "BareWindow.h"

namespace {

// Left and Top count pixels from the corner of the main window's client area, not of the screen.
// Font is an index into Fonts.
struct TChild {
    const char* Caption;
    DWORD Style;
    DWORD ExStyle;
    int Left, Top, Width, Height;
    int Font; // 0 none, 1 small, 2 bold heading, 3 underlined link
};

// SS_LEFTNOWORDWRAP clips text at the window's right edge instead of wrapping it, so a longer
// caption shows in full only after the window is widened.
constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOTIFY | SS_LEFTNOWORDWRAP;
constexpr DWORD CentredStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOTIFY | SS_CENTER;
// An etched frame draws no text, so the bevel rows leave the caption empty and the font at 0.
constexpr DWORD BevelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_ETCHEDFRAME;

// In the stored form's order.
const TChild Children[] = {
    {"00:00:00", LabelStyle, 0, 16, 40, 42, 13, 1},
    {"Computer Quintrel", LabelStyle, 0, 16, 16, 150, 20, 2},
    {"PC Name", LabelStyle, 0, 16, 104, 45, 13, 1},
    {"Computer Name", LabelStyle, 0, 16, 80, 130, 20, 2},
    {"Tools for everyday Windows", CentredStyle, 0, 32, 316, 148, 26, 1},
    {"", BevelStyle, WS_EX_TRANSPARENT, 8, 8, 209, 58, 0},
    {"", BevelStyle, WS_EX_TRANSPARENT, 8, 72, 209, 58, 0},
    {"", BevelStyle, WS_EX_TRANSPARENT, 8, 136, 209, 58, 0},
    {"User Name", LabelStyle, 0, 16, 168, 53, 13, 1},
    {"Current User Name", LabelStyle, 0, 16, 144, 155, 20, 2},
    {"Version", LabelStyle, 0, 16, 232, 197, 13, 1},
    {"Windows Version", LabelStyle, 0, 16, 208, 138, 20, 2},
    {"", BevelStyle, WS_EX_TRANSPARENT, 8, 200, 209, 97, 0},
    {"Version", LabelStyle, 0, 16, 272, 197, 13, 1},
    {"http://www.example.com", CentredStyle | SS_CENTERIMAGE, 0, 32, 348, 147, 13, 3},
    {"Version", LabelStyle, 0, 16, 252, 197, 13, 1},
};
// Taken from the table, so a new row also enlarges ChildWindows. ShowFacts uses fixed row numbers,
// so inserting or moving a row means changing them too.
constexpr int ChildCount = sizeof Children / sizeof Children[0];

HWND ChildWindows[ChildCount];
// Entry 0 stays null and is not sent to a window, because WinMain skips WM_SETFONT for rows whose
// Font is 0.
HFONT Fonts[4];
bool Activated = false;

// As an autosized label does: the new text, then the window fitted to it.
void SetFittedText(HWND Label, const char* Caption) {
    SetWindowTextA(Label, Caption);
    HDC DC = GetDC(nullptr);
    // A fresh screen context has the system font selected, so the label's own font has to go in
    // before measuring. The old font goes back before the context is released.
    const HGDIOBJ Saved = SelectObject(DC, reinterpret_cast<HFONT>(SendMessageA(Label, WM_GETFONT, 0, 0)));
    RECT Extent{};
    // DT_CALCRECT draws nothing and only sizes the rectangle. Since Extent starts at 0,0, its
    // right and bottom are the width and height of the text.
    DrawTextA(DC, Caption, -1, &Extent, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(DC, Saved);
    ReleaseDC(nullptr, DC);
    RECT Place;
    GetWindowRect(Label, &Place);
    // GetWindowRect answers in screen coordinates, but SetWindowPos places a child relative to its
    // parent's client area. The rectangle is mapped as two points.
    MapWindowPoints(nullptr, GetParent(Label), reinterpret_cast<POINT*>(&Place), 2);
    SetWindowPos(Label, nullptr, Place.left, Place.top, Extent.right, Extent.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowFacts() {
    // Fifteen characters and the terminating zero fit. The array starts zeroed, so it is an empty
    // string before the call.
    char Name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD Size = sizeof Name;
    GetComputerNameA(Name, &Size);
    // The numbers are rows of Children: 2 and 8 are the small labels for the PC and user name,
    // which get fitted.
    SetFittedText(ChildWindows[2], Name);
    SetFittedText(ChildWindows[8], "User");
    // Rows 10, 15 and 13 stand below each other at 232, 252 and 272. They keep their width of 197,
    // so only the text is set.
    SetWindowTextA(ChildWindows[10], "Windows NT");
    SetWindowTextA(ChildWindows[15], "Version: 6.1.7601");
    SetWindowTextA(ChildWindows[13], "Operating System: ");
}

LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_ACTIVATE:
        // The low word holds the activation state and the high word tells whether the window is
        // minimized. The flag lets only the first activation through, and by then ChildWindows is
        // filled, because WinMain shows the window after creating the children.
        if (LOWORD(WParam) != WA_INACTIVE && !Activated) {
            Activated = true;
            ShowFacts();
        }
        // Activation still goes on to DefWindowProcA, which gives the window the keyboard focus.
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

// A positive height is the whole cell and a negative one the character height without internal
// leading, so 12 and -11 are measured differently.
HFONT MakeFont(int Height, int Weight, BOOL Underline) {
    return CreateFontA(Height, 0, 0, 0, Weight, FALSE, Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// Each popup belongs to the bar once appended, and the bar to the window it is created with, so
// destroying the window frees all three.
HMENU MakeMenuBar() {
    HMENU File = CreatePopupMenu();
    AppendMenuA(File, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(File, MF_STRING, 1, "E&xit");
    HMENU Help = CreatePopupMenu();
    AppendMenuA(Help, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(Help, MF_STRING, 2, "&About...");
    HMENU Bar = CreateMenu();
    AppendMenuA(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(File), "&File");
    AppendMenuA(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Help), "&Help");
    return Bar;
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show) {
    WNDCLASSA Class{};
    Class.lpfnWndProc = WndProc;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background may be a system colour number plus one in place of a real brush.
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = BareWindowClass;
    if (!RegisterClassA(&Class))
        return 1;
    const int Left = (GetSystemMetrics(SM_CXSCREEN) - BareWindowWidth) / 2;
    const int Top = (GetSystemMetrics(SM_CYSCREEN) - BareWindowHeight) / 2;
    // WS_VISIBLE is left out, so the window stays hidden while its children are created.
    HWND Wnd = CreateWindowExA(0, BareWindowClass, BareWindowTitle,
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, Left, Top,
                               BareWindowWidth, BareWindowHeight, nullptr, MakeMenuBar(), Instance, nullptr);
    if (!Wnd)
        return 1;
    // The fonts have to exist before the loop below, which hands them to the labels.
    Fonts[1] = MakeFont(12, FW_NORMAL, FALSE);
    Fonts[2] = MakeFont(20, FW_BOLD, FALSE);
    Fonts[3] = MakeFont(-11, FW_NORMAL, TRUE);
    for (int I = 0; I < ChildCount; ++I) {
        const TChild& Child = Children[I];
        // For a child window the menu argument is its identifier, here 100 for the first row to
        // 115 for the last.
        ChildWindows[I] = CreateWindowExA(Child.ExStyle, "STATIC", Child.Caption, Child.Style, Child.Left,
                                          Child.Top, Child.Width, Child.Height, Wnd,
                                          reinterpret_cast<HMENU>(100 + I), Instance, nullptr);
        if (Child.Font)
            SendMessageA(ChildWindows[I], WM_SETFONT, reinterpret_cast<WPARAM>(Fonts[Child.Font]), FALSE);
    }
    ShowWindow(Wnd, Show);
    // Sends a pending WM_PAINT straight to WndProc instead of leaving it to the message loop.
    UpdateWindow(Wnd);
    MSG Msg;
    // GetMessageA gives 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageA(&Msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return 0;
}
