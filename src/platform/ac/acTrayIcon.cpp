#include "platform/ac/acTrayIcon.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/Seams.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/UtilWindow.h"

namespace {

// The shell's messages about the icon, sent to the component's hidden window.
const UINT CM_TRAYICON = WM_APP + 0x300;
const UINT IconId = 1;

// The first form of the structure, which every shell since Windows 95 takes: its tip field has 64
// characters (the later forms have 128), the last one for the terminating zero.
const size_t FirstFormTipSize = 64;
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88);
static_assert(NOTIFYICONDATAA_V1_SIZE == offsetof(NOTIFYICONDATAA, szTip) + FirstFormTipSize);

UINT TaskbarCreatedMessage() {
    static const UINT Message = RegisterWindowMessageA("TaskbarCreated");
    return Message;
}

// Sets a flag for the length of a scope and puts the old value back after, also when an error leaves it.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag), FSaved(Flag) { Flag = true; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

// The application window's procedure, taken over once for every tray component of the program: the
// previous procedure handles each message, then the components hear of it. The procedure is handed back
// when the last component goes, unless another one has been put in front of it meanwhile; then it stays
// in the chain, only passing messages on, until the window is destroyed.
class TAppWindowHook {
public:
    static void Attach(TacTrayIcon* Icon, HWND Wnd) {
        if (FWnd && FWnd != Wnd)
            throw EInvalidOperation("The tray icons of a program share one application window");
        if (!FWnd) {
            FPrevious = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WndProc)));
            if (!FPrevious)
                throw EOutOfResources("Error taking over the application window");
            FWnd = Wnd;
        }
        FListeners.push_back(Icon);
    }

    static void Detach(TacTrayIcon* Icon) {
        FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Icon), FListeners.end());
        if (!FListeners.empty() || !FWnd)
            return;
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(FWnd, GWLP_WNDPROC)) != &WndProc)
            return;
        SetWindowLongPtrA(FWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FPrevious));
        FWnd = nullptr;
        FPrevious = nullptr;
    }

private:
    static LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        const WNDPROC Previous = FPrevious;
        const LRESULT Result = CallWindowProcA(Previous, Wnd, Msg, WParam, LParam);
        if (Msg == WM_NCDESTROY && Wnd == FWnd) {
            // The window's last message: a later application window starts afresh.
            FWnd = nullptr;
            FPrevious = nullptr;
            FListeners.clear();
            return Result;
        }
        // A listener may go while another one acts (its form destroyed from a click handler).
        const std::vector<TacTrayIcon*> Listeners = FListeners;
        for (TacTrayIcon* Icon : Listeners)
            if (std::find(FListeners.begin(), FListeners.end(), Icon) != FListeners.end())
                GuardedCall(Icon, 0, [&]() -> LRESULT {
                    Icon->AppWindowMessage(Msg, WParam);
                    return 0;
                });
        return Result;
    }

    static inline HWND FWnd = nullptr;
    static inline WNDPROC FPrevious = nullptr;
    static inline std::vector<TacTrayIcon*> FListeners;
};

TacTrayIcon::TacTrayIcon(TComponent* AOwner) : TComponent(AOwner) {
    if (!Application)
        throw EInvalidOperation("A tray icon needs the application object");
    TAppWindowHook::Attach(this, Application->Handle());
    try {
        FForm = dynamic_cast<TCustomForm*>(AOwner);
        // The form's window exists from here on, though it is not shown yet.
        if (FForm)
            FForm->HandleNeeded();
        FTrayWindow = std::make_unique<TUtilWindow>(
            this, [this](UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
                return TrayWindowMessage(Msg, WParam, LParam, Result);
            });
    } catch (...) {
        TAppWindowHook::Detach(this);
        throw;
    }
}

TacTrayIcon::~TacTrayIcon() {
    if (FIconPresent)
        DeleteIcon();
    TAppWindowHook::Detach(this);
    FTrayWindow.reset();
    if (FRestoreItem)
        FRestoreItem->OnClick = FProgramRestoreClick;
}

// ---- settings

void TacTrayIcon::SetPopupMenuRestoreItem(TMenuItem* Value) {
    if (Value == FRestoreItem)
        return;
    if (FRestoreItem)
        FRestoreItem->OnClick = FProgramRestoreClick;
    FRestoreItem = Value;
    FProgramRestoreClick = nullptr;
    if (FRestoreItem) {
        FProgramRestoreClick = FRestoreItem->OnClick;
        FRestoreItem->OnClick = [this](TObject* Sender) { RestoreItemClick(Sender); };
    }
}

void TacTrayIcon::SetHint(const Text& Value) {
    if (Value == FHint)
        return;
    FHint = Value;
    // The shell refuses the change while the icon is not there; the icon is added with the hint kept here.
    if (FShowHint && !IsLoading())
        Notify(NIM_MODIFY, NIF_TIP);
}

void TacTrayIcon::SetShowHint(bool Value) {
    if (Value == FShowHint)
        return;
    FShowHint = Value;
    if (!IsLoading())
        Notify(NIM_MODIFY, NIF_TIP);
}

void TacTrayIcon::SetVisible(bool Value) {
    if (IsLoading()) {
        FStoredVisible = Value;
        return;
    }
    if (Value && !FIconPresent)
        AddIcon();
    else if (!Value && FIconPresent)
        DeleteIcon();
}

bool TacTrayIcon::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Options") {
        static const TDfmEnumName<TacTrayIconOption> Names[] = {
            {"oMinimizeToTray", oMinimizeToTray},     {"oDblClickRestore", oDblClickRestore},
            {"oShowAtDesignTime", oShowAtDesignTime}, {"oHideOnRestore", oHideOnRestore},
            {"oOneClickRestore", oOneClickRestore},   {"oShowMenuOnLeftClick", oShowMenuOnLeftClick},
        };
        TacTrayIconOptions Options = 0;
        for (const Text& Item : DfmSet(Value)) {
            const auto Found = std::find_if(std::begin(Names), std::end(Names),
                                            [&](const auto& Entry) { return Item == Entry.Name; });
            if (Found == std::end(Names))
                throw EReadError("Invalid property value");
            Options |= Found->Value;
        }
        SetOptions(Options);
    } else if (Name == "PopupMenu") {
        Reader.ReadReference(Value, [this](TComponent* Component) {
            auto* Menu = dynamic_cast<TPopupMenu*>(Component);
            if (!Menu)
                throw EReadError("Invalid property value");
            SetPopupMenu(Menu);
        });
    } else if (Name == "PopupMenuRestoreItem") {
        Reader.ReadReference(Value, [this](TComponent* Component) {
            auto* Item = dynamic_cast<TMenuItem*>(Component);
            if (!Item)
                throw EReadError("Invalid property value");
            SetPopupMenuRestoreItem(Item);
        });
    } else if (Name == "Hint") {
        SetHint(DfmString(Value));
    } else if (Name == "ShowHint") {
        SetShowHint(DfmBoolean(Value));
    } else if (Name == "Visible") {
        SetVisible(DfmBoolean(Value));
    } else if (Name == "StartMinimized") {
        SetStartMinimized(DfmBoolean(Value));
    } else if (Name == "PlaySysActionSounds") {
        SetPlaySysActionSounds(DfmBoolean(Value));
    } else if (Name == "CaptionButton.Visible") {
        CaptionButton.Visible = DfmBoolean(Value);
    } else if (Name == "CaptionButton.Enabled") {
        CaptionButton.Enabled = DfmBoolean(Value);
    } else if (Name == "SystemMenu.ApplyToMenu") {
        SystemMenu.ApplyToMenu = DfmBoolean(Value);
    } else {
        return TComponent::ReadProperty(Name, Value, Reader);
    }
    return true;
}

void TacTrayIcon::Loaded() {
    TComponent::Loaded();
    FIcon = Application->Icon().SmallHandle();
    // The form is not shown yet: the item offers to bring it back.
    SetRestoreItemState(true);
    if (FStoredVisible)
        AddIcon();
    // The application's start then minimises the form, which takes it to the tray.
    if (FStartMinimized && FForm)
        FForm->SetWindowState(wsMinimized);
}

void TacTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FPopupMenu)
        FPopupMenu = nullptr;
    if (AComponent == FRestoreItem) {
        FRestoreItem = nullptr;
        FProgramRestoreClick = nullptr;
    }
}

// ---- the shell

void TacTrayIcon::Notify(DWORD Message, UINT Flags) {
    NOTIFYICONDATAA Data{};
    Data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    Data.hWnd = FTrayWindow->Handle();
    Data.uID = IconId;
    Data.uFlags = Flags;
    Data.uCallbackMessage = CM_TRAYICON;
    Data.hIcon = FIcon;
    if (FShowHint) {
        const size_t Length = std::min(FHint.size(), FirstFormTipSize - 1);
        std::memcpy(Data.szTip, FHint.data(), Length);
    }
    // The answer tells nothing the component acts on: a refused change leaves the state it keeps itself
    // (the hint, whether the icon was added) as the next request needs it.
    Seams.Shell_NotifyIconA(Message, &Data);
}

void TacTrayIcon::AddIcon() {
    if (!FIcon)
        FIcon = Application->Icon().SmallHandle();
    Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    FIconPresent = true;
}

void TacTrayIcon::DeleteIcon() {
    Notify(NIM_DELETE, 0);
    FIconPresent = false;
}

void TacTrayIcon::PlaySystemSound(const char* Name) {
    if (FPlaySysActionSounds)
        Seams.PlaySoundA(Name, nullptr, SND_ASYNC | SND_NODEFAULT);
}

// ---- the application window

void TacTrayIcon::AppWindowMessage(UINT Msg, WPARAM WParam) {
    if (Msg != WM_SIZE)
        return;
    if (WParam == SIZE_MINIMIZED && (FOptions & oMinimizeToTray))
        MinimizedToTray();
    else if (WParam == SIZE_RESTORED && FHiddenInTray && !FRestoring)
        // Restored from outside (a second copy of the program brings this one back): as the item would.
        RestoreItemClick(FRestoreItem ? static_cast<TObject*>(FRestoreItem) : this);
}

void TacTrayIcon::MinimizedToTray() {
    if (!FIconPresent)
        AddIcon();
    if (!Application->Terminated())
        HideInTray();
}

void TacTrayIcon::HideInTray() {
    // Hidden, the application window takes its taskbar button away.
    ShowWindow(Application->Handle(), SW_HIDE);
    if (FForm)
        FForm->SetVisible(false);
    FHiddenInTray = true;
    PlaySystemSound("Minimize");
    SetRestoreItemState(true);
}

void TacTrayIcon::RestoreItemClick(TObject* Sender) {
    const TFlagScope Restoring(FRestoring);
    if (FProgramRestoreClick)
        FProgramRestoreClick(Sender);
    if (!Application->Terminated())
        ShowFromTray();
}

void TacTrayIcon::ShowFromTray() {
    const TFlagScope Restoring(FRestoring);
    FHiddenInTray = false;
    const HWND App = Application->Handle();
    ShowWindow(App, SW_SHOWNORMAL);
    SetForegroundWindow(App);
    if (FForm)
        FForm->SetVisible(true);
    PlaySystemSound("RestoreUp");
    SetRestoreItemState(false);
}

void TacTrayIcon::SetRestoreItemState(bool FormHidden) {
    if (!FRestoreItem)
        return;
    FRestoreItem->SetEnabled(FormHidden);
    FRestoreItem->SetDefault(FormHidden);
}

bool TacTrayIcon::FormShown() const {
    return FForm && FForm->HandleAllocated() && IsWindowVisible(FForm->Handle());
}

// ---- the hidden window: the shell's messages and the system's broadcasts

bool TacTrayIcon::TrayWindowMessage(UINT Msg, WPARAM, LPARAM LParam, LRESULT& Result) {
    if (Msg == CM_TRAYICON) {
        IconMouseMessage(LOWORD(LParam));
        Result = 0;
        return true;
    }
    if (Msg == WM_QUERYENDSESSION) {
        // The shell may be gone before this program: the icon goes now, and the window comes back, so that
        // a log-off that is called off leaves the program reachable.
        if (FIconPresent)
            DeleteIcon();
        if (FHiddenInTray && !Application->Terminated())
            ShowFromTray();
        Result = TRUE;
        return true;
    }
    if (Msg == TaskbarCreatedMessage()) {
        // Explorer started again with an empty tray.
        if (FIconPresent)
            AddIcon();
        Result = 0;
        return true;
    }
    return false;
}

void TacTrayIcon::IconMouseMessage(UINT Mouse) {
    if (Application->Terminated())
        return;
    switch (Mouse) {
    case WM_LBUTTONDBLCLK:
        if (FOptions & oDblClickRestore)
            DoubleClick();
        break;
    case WM_LBUTTONUP:
        SetForegroundWindow(Application->Handle());
        break;
    case WM_RBUTTONUP:
        ShowMenu();
        break;
    }
}

void TacTrayIcon::DoubleClick() {
    TMenuItem* Default = nullptr;
    if (FPopupMenu)
        for (int I = 0; I < FPopupMenu->Items()->Count() && !Default; ++I)
            if (FPopupMenu->Items()->Items(I)->Default())
                Default = FPopupMenu->Items()->Items(I);
    if (Default)
        Default->Click();
    else if (FormShown())
        HideInTray();
    else
        // No menu to offer the way back (or none set as its default): the double-click is that way.
        RestoreItemClick(this);
}

void TacTrayIcon::ShowMenu() {
    SetForegroundWindow(Application->Handle());
    SetRestoreItemState(!FormShown());
    if (FForm)
        SetForegroundWindow(FForm->Handle());
    if (!FPopupMenu)
        return;
    POINT At{};
    GetCursorPos(&At);
    FPopupMenu->Popup(At.x, At.y);
    // Without a message after it, the menu may not close on the next click outside it.
    if (FForm)
        PostMessageA(FForm->Handle(), WM_NULL, 0, 0);
}
