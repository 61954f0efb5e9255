#include "ObjectCounts.h"

namespace {

// Wine's GDI and USER handles keep a table index in their low word and take a handle whose high word is 0
// as naming that entry; its GDI table is the process's own, and a USER entry of another process does not
// pass as a menu, icon or accelerator table here. So a walk over the 65,536 low words finds what this
// process holds, reading only, in a few milliseconds.
constexpr UINT LowWords = 0x10000;

template <class THandle> THandle FromLowWord(UINT Word) {
    return reinterpret_cast<THandle>(static_cast<UINT_PTR>(Word));
}

DWORD CountOwnGdiEntries() {
    DWORD Count = 0;
    for (UINT Word = 1; Word < LowWords; ++Word)
        if (GetObjectType(FromLowWord<HGDIOBJ>(Word)))
            ++Count;
    return Count;
}

bool IsIcon(HICON Icon) {
    ICONINFO Info;
    if (!GetIconInfo(Icon, &Info))
        return false;
    // GetIconInfo hands out copies of the pictures.
    if (Info.hbmMask)
        DeleteObject(Info.hbmMask);
    if (Info.hbmColor)
        DeleteObject(Info.hbmColor);
    return true;
}

DWORD CountOwnUserEntries() {
    DWORD Count = 0;
    // USER handles are even (two low words name the same entry), so only even words are looked at.
    for (UINT Word = 2; Word < LowWords; Word += 2) {
        if (IsMenu(FromLowWord<HMENU>(Word)) || IsIcon(FromLowWord<HICON>(Word)) ||
            CopyAcceleratorTableA(FromLowWord<HACCEL>(Word), nullptr, 0) > 0)
            ++Count;
    }
    return Count;
}

struct TWindowCount {
    DWORD ProcessId = GetCurrentProcessId();
    DWORD Count = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM Param) {
    ++reinterpret_cast<TWindowCount*>(Param)->Count;
    return TRUE;
}

void CountWindow(HWND Window, TWindowCount& Windows) {
    DWORD Owner = 0;
    GetWindowThreadProcessId(Window, &Owner);
    if (Owner != Windows.ProcessId)
        return;
    ++Windows.Count;
    // All descendants, not only the direct children.
    EnumChildWindows(Window, CountChild, reinterpret_cast<LPARAM>(&Windows));
}

BOOL CALLBACK CountTopLevel(HWND Window, LPARAM Param) {
    CountWindow(Window, *reinterpret_cast<TWindowCount*>(Param));
    return TRUE;
}

// Top-level windows, hidden ones included, message-only windows and all their children.
DWORD CountOwnWindows() {
    TWindowCount Windows;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&Windows));
    for (HWND Window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); Window;
         Window = FindWindowExA(HWND_MESSAGE, Window, nullptr, nullptr))
        CountWindow(Window, Windows);
    return Windows.Count;
}

} // namespace

DWORD CountGdiObjects() {
    // Zero under Wine, where the call is a stub.
    if (const DWORD Count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return Count;
    return CountOwnGdiEntries();
}

DWORD CountUserObjects() {
    if (const DWORD Count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return Count;
    return CountOwnWindows() + CountOwnUserEntries();
}
