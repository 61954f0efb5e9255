/*
 * Carries the shared machinery of the window tests: module start and finish, message pumping,
 * delayed actions, the message box recorder and the menu driver. Thread timers do the delayed
 * work, so it happens when some loop on the test's thread dispatches messages, a menu's modal loop
 * included. Timer callbacks and the message box hook get no pointer to an object, so their state
 * lives in variables of this file, which the class methods fill and read.
 */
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
    // Either step of a module may be null and is then skipped. TearDown walks the same list
    // backwards, so a module finishes before those started ahead of it.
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

// Done is asked before any message is handled, so a condition that already holds returns at once.
bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs) {
    const DWORD Start = GetTickCount();
    while (!Done()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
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
    // A timer repeats until it is killed. Killing it first keeps the action from running twice
    // when it turns a message loop of its own.
    KillTimer(nullptr, Id);
    auto Found = LaterActions().find(Id);
    if (Found == LaterActions().end())
        return;
    // Taken out of the map before it runs, so the action may call RunLater itself, even if Windows
    // hands out the same id again.
    auto Action = std::move(Found->second);
    LaterActions().erase(Found);
    // The caller is Windows' message dispatch, which an exception must not cross, so it becomes a
    // test failure here.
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
    // Without a window SetTimer picks the id itself, so the returned one is the key. Storing the
    // action afterwards is early enough, since the callback waits for this thread to dispatch
    // messages.
    const UINT_PTR Id = SetTimer(nullptr, 0, static_cast<UINT>(DelayMs), RunLaterTimer);
    LaterActions()[Id] = std::move(Action);
}

// The saved function and the list are shared by the whole file, so recorders must not overlap; a
// new one starts with an empty list.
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
    // A disabled default item counts too. Without a default the result is -1, which matches no
    // position below.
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

// Menus have the system class "#32768". Each search goes on after the window found before, passing
// over hidden ones and those of other processes.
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

// ---- the menu driver

namespace {

struct TDriverState {
    std::vector<TMenuStep> Steps;
    size_t Next = 0;
    int Ticks = 0;
    HWND Window = nullptr;
    HMENU Menu = nullptr;
    bool GaveUp = false;
    std::string Shown;
    RECT Rect{};
    HWND WatchNull = nullptr;
    bool NullQueued = false;
    HWND Foreground = nullptr;
};
TDriverState Driver;
// A menu the steps did not close must not hold the test for ever.
constexpr int GiveUpAfterTicks = 150;

// At 20 ms a tick, 150 ticks give the steps about 3 seconds; after that every tick ends the menu.
// GaveUp is set if one of those late ticks still finds a menu open.
void CALLBACK DriverTick(HWND, UINT, UINT_PTR, DWORD) {
    if (++Driver.Ticks > GiveUpAfterTicks) {
        Driver.GaveUp = Driver.GaveUp || FindOpenMenuWindow();
        EndMenu();
        return;
    }
    HWND Window = FindOpenMenuWindow();
    if (!Window)
        return;
    const auto Menu = reinterpret_cast<HMENU>(SendMessageA(Window, MN_GETHMENU, 0, 0));
    // The first tick that sees a menu records how it looked before any step could change it.
    if (!Driver.Window) {
        Driver.Window = Window;
        Driver.Menu = Menu;
        Driver.Shown = DescribeMenu(Menu);
        GetWindowRect(Window, &Driver.Rect);
        Driver.Foreground = GetForegroundWindow();
        MSG Queued;
        if (Driver.WatchNull)
            Driver.NullQueued =
                PeekMessageA(&Queued, Driver.WatchNull, WM_NULL, WM_NULL, PM_NOREMOVE) != FALSE;
    }
    if (Driver.Next < Driver.Steps.size())
        Driver.Steps[Driver.Next++](Window, Menu);
}

} // namespace

TMenuDriver::TMenuDriver(std::vector<TMenuStep> Steps) {
    Driver = {};
    Driver.Steps = std::move(Steps);
    FTimer = SetTimer(nullptr, 0, 20, DriverTick);
    EXPECT_NE(FTimer, 0u);
}

TMenuDriver::~TMenuDriver() {
    KillTimer(nullptr, FTimer);
}

bool TMenuDriver::Opened() const {
    return Driver.Window != nullptr;
}

HMENU TMenuDriver::Menu() const {
    return Driver.Menu;
}

bool TMenuDriver::GaveUp() const {
    return Driver.GaveUp;
}

const std::string& TMenuDriver::Shown() const {
    return Driver.Shown;
}

RECT TMenuDriver::Rect() const {
    return Driver.Rect;
}

bool TMenuDriver::NullQueuedWhileOpen() const {
    return Driver.NullQueued;
}

HWND TMenuDriver::Foreground() const {
    return Driver.Foreground;
}

void TMenuDriver::WatchNullFor(HWND Window) {
    // Must be set before the menu opens, since the queue is looked at on the first tick that sees
    // it.
    Driver.WatchNull = Window;
}

TMenuStep MenuKey(WPARAM VirtualKey) {
    // Posted, not sent: the menu's modal loop takes its keys from the message queue.
    return [VirtualKey](HWND Window, HMENU) { PostMessageA(Window, WM_KEYDOWN, VirtualKey, 0); };
}

TMenuStep MenuChar(char Typed) {
    return
        [Typed](HWND Window, HMENU) { PostMessageA(Window, WM_CHAR, static_cast<unsigned char>(Typed), 0); };
}
