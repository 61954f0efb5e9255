#include "WinTestKit.h"

#include <map>

#include "osname/acSystemInfo.h"
#include "platform/Seams.h"
#include "platform/abf/abfOneInstance.h"
#include "platform/ac/acModule.h"
#include "platform/vcl/ComObj.h"

namespace {
// The program's order: the class library, COM, then the component packs.
const TModule* const LayerModules[] = {&FormsModule, &ComObjModule, &abfModule, &acModule,
                                       &acSystemInfoModule};
} // namespace

void FormsTest::SetUp() {
    for (const TModule* Module : LayerModules)
        if (Module->Start)
            Module->Start();
    Application->Initialize();
    Application->SetTitle("Forms Test");
}

void FormsTest::TearDown() {
    for (auto It = std::rbegin(LayerModules); It != std::rend(LayerModules); ++It)
        if ((*It)->Finish)
            (*It)->Finish();
}

bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs) {
    const DWORD Start = GetTickCount();
    while (!Done()) {
        if (static_cast<int>(GetTickCount() - Start) > TimeoutMs)
            return false;
        Application->ProcessMessages();
        Sleep(5);
    }
    return true;
}

void PumpFor(int Milliseconds) {
    PumpUntil([] { return false; }, Milliseconds);
}

namespace {

std::map<UINT_PTR, std::function<void()>>& LaterActions() {
    static std::map<UINT_PTR, std::function<void()>> Actions;
    return Actions;
}

void CALLBACK RunLaterTimer(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    auto Found = LaterActions().find(Id);
    if (Found == LaterActions().end())
        return;
    auto Action = std::move(Found->second);
    LaterActions().erase(Found);
    try {
        Action();
    } catch (const std::exception& E) {
        ADD_FAILURE() << "a delayed action raised: " << E.what();
    }
}

std::vector<TRecordedBox> RecordedBoxes;
decltype(Seams.MessageBoxA) SavedMessageBox;

int WINAPI RecordMessageBox(HWND Owner, LPCSTR Message, LPCSTR Caption, UINT Type) {
    RecordedBoxes.push_back({Owner, Message ? Message : "", Caption ? Caption : "", Type});
    return IDOK;
}

} // namespace

void RunLater(int DelayMs, std::function<void()> Action) {
    const UINT_PTR Id = SetTimer(nullptr, 0, static_cast<UINT>(DelayMs), RunLaterTimer);
    LaterActions()[Id] = std::move(Action);
}

TMessageBoxRecorder::TMessageBoxRecorder() {
    RecordedBoxes.clear();
    SavedMessageBox = Seams.MessageBoxA;
    Seams.MessageBoxA = RecordMessageBox;
}

TMessageBoxRecorder::~TMessageBoxRecorder() {
    Seams.MessageBoxA = SavedMessageBox;
}

const std::vector<TRecordedBox>& TMessageBoxRecorder::Boxes() const {
    return RecordedBoxes;
}

std::string DescribeMenu(HMENU Menu) {
    std::string Result;
    const UINT Default = GetMenuDefaultItem(Menu, TRUE, GMDI_USEDISABLED);
    const int Count = GetMenuItemCount(Menu);
    if (Count < 0)
        return "(not a menu)";
    for (int I = 0; I < Count; ++I) {
        if (I > 0)
            Result += "|";
        MENUITEMINFOA Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        GetMenuItemInfoA(Menu, I, TRUE, &Info);
        if (Info.fType & MFT_SEPARATOR) {
            Result += "-";
            continue;
        }
        if (static_cast<UINT>(I) == Default)
            Result += "*";
        if (GetMenuState(Menu, I, MF_BYPOSITION) & MF_GRAYED)
            Result += "~";
        char Caption[128] = "";
        GetMenuStringA(Menu, I, Caption, sizeof Caption, MF_BYPOSITION);
        Result += Caption;
        if (Info.hSubMenu) {
            Result += '[';
            Result += DescribeMenu(Info.hSubMenu);
            Result += ']';
        }
    }
    return Result;
}

HWND FindOpenMenuWindow() {
    HWND Window = nullptr;
    while ((Window = FindWindowExA(nullptr, Window, "#32768", nullptr)) != nullptr) {
        DWORD Process = 0;
        GetWindowThreadProcessId(Window, &Process);
        if (Process == GetCurrentProcessId() && IsWindowVisible(Window))
            return Window;
    }
    return nullptr;
}
