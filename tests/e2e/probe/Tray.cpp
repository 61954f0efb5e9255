#include "probe/Tray.h"

#include <commctrl.h>

#include <algorithm>

#include "probe/Taskbar.h"
#include "probe/Wait.h"
#include "probe/WindowFacts.h"

namespace Probe {
namespace {

// A block of memory inside explorer: the tooltip messages take pointers in the tooltip's own process.
class TRemoteBuffer {
public:
    TRemoteBuffer(DWORD ProcessId, SIZE_T Size) {
        FProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessId);
        if (!FProcess)
            RaiseLastError("OpenProcess(explorer " + std::to_string(ProcessId) + ")");
        FAddress = static_cast<char*>(VirtualAllocEx(FProcess, nullptr, Size, MEM_COMMIT, PAGE_READWRITE));
        if (!FAddress) {
            const DWORD Error = GetLastError();
            CloseHandle(FProcess);
            SetLastError(Error);
            RaiseLastError("VirtualAllocEx in explorer");
        }
    }
    ~TRemoteBuffer() {
        VirtualFreeEx(FProcess, FAddress, 0, MEM_RELEASE);
        CloseHandle(FProcess);
    }
    TRemoteBuffer(const TRemoteBuffer&) = delete;
    TRemoteBuffer& operator=(const TRemoteBuffer&) = delete;

    char* At(SIZE_T Offset) const { return FAddress + Offset; }
    void Write(SIZE_T Offset, const void* Data, SIZE_T Size) const {
        if (!WriteProcessMemory(FProcess, At(Offset), Data, Size, nullptr))
            RaiseLastError("WriteProcessMemory to explorer");
    }
    void Read(SIZE_T Offset, void* Data, SIZE_T Size) const {
        if (!ReadProcessMemory(FProcess, At(Offset), Data, Size, nullptr))
            RaiseLastError("ReadProcessMemory from explorer");
    }

private:
    HANDLE FProcess = nullptr;
    char* FAddress = nullptr;
};

constexpr SIZE_T InfoOffset = 0;
constexpr SIZE_T TextOffset = 256;
static_assert(sizeof(TTTOOLINFOA) <= TextOffset);
constexpr SIZE_T TextSize = 4096; // more than INFOTIPSIZE, which the control may copy in full

// False when the tooltip has gone meanwhile (its icon was deleted), which is no error.
bool Send(HWND Tooltip, UINT Message, WPARAM WParam, const void* LParam, LRESULT& Result) {
    DWORD_PTR Got = 0;
    if (SendMessageTimeoutA(Tooltip, Message, WParam, reinterpret_cast<LPARAM>(LParam), SMTO_ABORTIFHUNG,
                            2000, &Got)) {
        Result = static_cast<LRESULT>(Got);
        return true;
    }
    if (!IsWindow(Tooltip))
        return false;
    RaiseLastError("SendMessageTimeoutA to explorer's tooltip");
}

// Explorer's tooltip of an icon holds one tool, whose rectangle Wine 8 keeps in Shell_TrayWnd's client
// area (ti.hwnd). Only that tool is read: every tooltip ever made stays, so each message counts.
void ReadTool(HWND Tooltip, const TRemoteBuffer& Remote, std::vector<TTrayIcon>& Icons) {
    TTTOOLINFOA Info{};
    Info.cbSize = sizeof Info;
    Remote.Write(InfoOffset, &Info, sizeof Info);
    LRESULT Found = 0;
    if (!Send(Tooltip, TTM_ENUMTOOLSA, 0, Remote.At(InfoOffset), Found) || !Found)
        return;
    Remote.Read(InfoOffset, &Info, sizeof Info);
    if (IsRectEmpty(&Info.rect))
        return;
    TTrayIcon Icon;
    Icon.Tooltip = Tooltip;
    Icon.Rect = Info.rect;
    MapWindowPoints(Info.hwnd, nullptr, reinterpret_cast<POINT*>(&Icon.Rect), 2);
    // TTM_GETTEXT with the tool's identity and a buffer of ours; wParam is the buffer's size.
    const char Empty = '\0';
    Remote.Write(TextOffset, &Empty, 1);
    Info.lpszText = Remote.At(TextOffset);
    Remote.Write(InfoOffset, &Info, sizeof Info);
    LRESULT Ignored = 0;
    if (!Send(Tooltip, TTM_GETTEXTA, TextSize, Remote.At(InfoOffset), Ignored))
        return;
    std::vector<char> Tip(TextSize + 1, '\0');
    Remote.Read(TextOffset, Tip.data(), TextSize);
    Icon.Tip = Tip.data();
    Icons.push_back(Icon);
}

} // namespace

std::vector<TTrayIcon> ListTrayIcons() {
    std::vector<TTrayIcon> Icons;
    const HWND Taskbar = TaskbarWindow();
    if (!Taskbar)
        return Icons;
    DWORD Explorer = 0;
    GetWindowThreadProcessId(Taskbar, &Explorer);
    const auto Tooltips = FindTopLevelWindows({.ClassName = Text(TOOLTIPS_CLASSA), .ProcessId = Explorer});
    if (Tooltips.empty())
        return Icons;
    const TRemoteBuffer Remote(Explorer, TextOffset + TextSize + 16);
    for (HWND Tooltip : Tooltips)
        ReadTool(Tooltip, Remote, Icons);
    // Explorer makes a new tooltip each time an icon is shown again (NIS_HIDDEN cleared) and moves the old
    // one, which no longer learns the tip, to the same spot: the front one, the newest, counts.
    std::vector<TTrayIcon> Unique;
    for (const TTrayIcon& Icon : Icons)
        if (std::none_of(Unique.begin(), Unique.end(),
                         [&](const TTrayIcon& Seen) { return EqualRect(&Seen.Rect, &Icon.Rect); }))
            Unique.push_back(Icon);
    std::stable_sort(Unique.begin(), Unique.end(),
                     [](const TTrayIcon& A, const TTrayIcon& B) { return A.Rect.left > B.Rect.left; });
    return Unique;
}

std::optional<TTrayIcon> WaitForTrayIcon(const std::function<bool(const TTrayIcon&)>& Match,
                                         DWORD TimeoutMs) {
    return WaitFor<TTrayIcon>(
        [&]() -> std::optional<TTrayIcon> {
            for (const TTrayIcon& Icon : ListTrayIcons())
                if (Match(Icon))
                    return Icon;
            return std::nullopt;
        },
        TimeoutMs);
}

std::function<bool(const TTrayIcon&)> TipStartsWith(const Text& Prefix) {
    return [Prefix](const TTrayIcon& Icon) { return Icon.Tip.compare(0, Prefix.size(), Prefix) == 0; };
}

} // namespace Probe
