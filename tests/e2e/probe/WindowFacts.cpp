#include "probe/WindowFacts.h"

#include <algorithm>

#include "probe/Wait.h"

namespace Probe {
namespace {

BOOL CALLBACK CollectWindow(HWND Window, LPARAM Param) {
    reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> Windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&Windows));
    return Windows;
}

DWORD ProcessOf(HWND Window) {
    DWORD Id = 0;
    GetWindowThreadProcessId(Window, &Id);
    return Id;
}

bool Matches(HWND Window, const TWindowQuery& Query) {
    if (Query.ProcessId && ProcessOf(Window) != Query.ProcessId)
        return false;
    if (Query.VisibleOnly && !IsWindowVisible(Window))
        return false;
    if (Query.ClassName && WindowClassName(Window) != *Query.ClassName)
        return false;
    return !Query.Title || WindowText(Window) == *Query.Title;
}

} // namespace

Text WindowClassName(HWND Window) {
    char Buffer[256];
    const int Length = GetClassNameA(Window, Buffer, sizeof Buffer);
    return Text(Buffer, Length > 0 ? Length : 0);
}

Text WindowText(HWND Window) {
    DWORD_PTR Length = 0;
    if (!SendMessageTimeoutA(Window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &Length)) {
        // The title the system keeps, without asking the program.
        char Buffer[1024];
        const int Got = GetWindowTextA(Window, Buffer, sizeof Buffer);
        return Text(Buffer, Got > 0 ? Got : 0);
    }
    Text Result(Length + 1, '\0');
    DWORD_PTR Copied = 0;
    if (!SendMessageTimeoutA(Window, WM_GETTEXT, Result.size(), reinterpret_cast<LPARAM>(Result.data()),
                             SMTO_ABORTIFHUNG, 2000, &Copied))
        Copied = 0;
    Result.resize(std::min<size_t>(Copied, Length));
    return Result;
}

std::vector<HWND> FindTopLevelWindows(const TWindowQuery& Query) {
    std::vector<HWND> Found;
    for (HWND Window : TopLevelWindows())
        if (Matches(Window, Query))
            Found.push_back(Window);
    return Found;
}

HWND WaitForWindow(const TWindowQuery& Query, DWORD TimeoutMs) {
    HWND Found = nullptr;
    WaitUntil(
        [&] {
            const auto Windows = FindTopLevelWindows(Query);
            Found = Windows.empty() ? nullptr : Windows.front();
            return Found != nullptr;
        },
        TimeoutMs);
    return Found;
}

std::vector<HWND> ListProcessWindows(DWORD ProcessId) {
    return FindTopLevelWindows({.ProcessId = ProcessId});
}

TWindowFacts ReadWindow(HWND Window) {
    TWindowFacts Facts;
    Facts.Handle = Window;
    if (!IsWindow(Window) || !GetWindowRect(Window, &Facts.WindowRect) ||
        !GetClientRect(Window, &Facts.ClientRect))
        throw EProbeError("ReadWindow: " + std::to_string(reinterpret_cast<UINT_PTR>(Window)) +
                          " is no window");
    Facts.ClassName = WindowClassName(Window);
    Facts.Caption = WindowText(Window);
    Facts.Style = static_cast<DWORD>(GetWindowLongA(Window, GWL_STYLE));
    Facts.ExStyle = static_cast<DWORD>(GetWindowLongA(Window, GWL_EXSTYLE));
    Facts.Owner = GetWindow(Window, GW_OWNER);
    Facts.ProcessId = ProcessOf(Window);
    Facts.Visible = IsWindowVisible(Window);
    Facts.Iconic = IsIconic(Window);
    Facts.Enabled = IsWindowEnabled(Window);
    return Facts;
}

std::vector<TChildFacts> ReadChildren(HWND Parent) {
    std::vector<TChildFacts> Children;
    for (HWND Child = GetWindow(Parent, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
        TChildFacts Facts;
        Facts.Handle = Child;
        Facts.ClassName = WindowClassName(Child);
        Facts.Caption = WindowText(Child);
        Facts.Id = GetDlgCtrlID(Child);
        GetWindowRect(Child, &Facts.Rect);
        MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&Facts.Rect), 2);
        Facts.Style = static_cast<DWORD>(GetWindowLongA(Child, GWL_STYLE));
        Facts.Visible = (Facts.Style & WS_VISIBLE) != 0;
        Children.push_back(Facts);
    }
    return Children;
}

} // namespace Probe
