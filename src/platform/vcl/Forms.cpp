/*
 * Runs the program's forms and its message loop. FormsStart creates Screen and then Application;
 * forms enter themselves in Screen's list, and their windows are owned by the application window.
 * ProcessMessage takes messages from the queue, offers Enter, Escape and Tab to the form's
 * DialogKey and dispatches what is left to the window procedures. ShowModal runs the same handling
 * in a nested loop. Focus changes are recorded in the form and in Screen, and activation,
 * restoring and modal closing read them to decide where the focus returns. Exceptions that reach
 * Run go to HandleException, and the loop goes on.
 */
#include "platform/vcl/Forms.h"

#include <algorithm>

#include "platform/Seams.h"
#include "platform/vcl/ErrorTexts.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Startup.h"
#include "platform/vcl/StdCtrls.h"

// Both exist from FormsStart to FormsFinish and are null outside that span, so the construction
// and destruction of a form test them before use.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
void (*TApplication::InitProc)() = nullptr;

namespace {

const char ApplicationWindowClass[] = "TApplication";
// Posted to the application window when it took the focus, to hand it on to the topmost form.
const UINT CM_ENTER = WM_APP + 0x100;

// Changes only a to z, so the result does not depend on the locale: TMainForm becomes TMAINFORM,
// and other bytes pass unchanged.
Text UpperCase(Text S) {
    for (char& C : S)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return S;
}

// Every control of a form in creation order, depth first.
void CollectControls(TWinControl* Container, std::vector<TControl*>& Out) {
    // A container comes just before its own contents: a panel P holding a button A, followed by a
    // button B, gives P, A, B. DialogKey takes this as the Tab order.
    for (int I = 0; I < Container->ControlCount(); ++I) {
        TControl* Control = Container->Controls(I);
        Out.push_back(Control);
        if (auto* Inner = dynamic_cast<TWinControl*>(Control))
            CollectControls(Inner, Out);
    }
}

// Null and a control without a window give false, so callers need not test for them.
// IsWindowVisible takes the ancestors into account, so a control in a hidden container fails as
// well.
bool CanFocusNow(TControl* Control) {
    return Control && Control->HandleAllocated() && IsWindowVisible(Control->Handle()) &&
           IsWindowEnabled(Control->Handle());
}

// Passed through EnumThreadWindows as its LPARAM. Windows holds just the windows disabled here, so
// ShowModal later enables those and leaves alone the ones that were disabled before.
struct TDisabledWindows {
    HWND Except;
    std::vector<HWND> Windows;
};

// The program's top-level windows that are visible and enabled, except the modal form.
BOOL CALLBACK DisableTaskWindow(HWND Wnd, LPARAM Param) {
    auto* List = reinterpret_cast<TDisabledWindows*>(Param);
    if (Wnd != List->Except && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) {
        List->Windows.push_back(Wnd);
        EnableWindow(Wnd, FALSE);
    }
    // TRUE keeps the enumeration going, also past a window that was skipped.
    return TRUE;
}

} // namespace

// ---- focus

TCustomForm* GetParentForm(TControl* Control) {
    // Climbs to the topmost ancestor. The result is null for a null control and for one whose top
    // is not a form.
    TControl* Top = Control;
    while (Top && Top->Parent())
        Top = Top->Parent();
    return dynamic_cast<TCustomForm*>(Top);
}

void FocusedControlChanged(TControl* Control) {
    if (TCustomForm* Form = GetParentForm(Control))
        Form->SetFocusedControl(Control);
}

// ---- TScreen

void TScreen::AddForm(TCustomForm* Form) {
    FForms.push_back(Form);
}

// The focused form is forgotten too, since Restore, ShowModal and the application window follow
// that pointer later.
void TScreen::RemoveForm(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    if (FFocusedForm == Form)
        FFocusedForm = nullptr;
}

// Measures the virtual screen, the rectangle round all monitors, not just the primary one.
int TScreen::DesktopWidth() const {
    return GetSystemMetrics(SM_CXVIRTUALSCREEN);
}

int TScreen::DesktopHeight() const {
    return GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

// ---- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // A form starts hidden, so it is filled with its components off screen until Visible is set.
    SetVisible(false);
    SetColor(clBtnFace);
    if (Screen)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // The components go while the form is still whole: controls leave a parent that still exists.
    Destroying();
    // Hidden first, so that the controls are not seen vanishing one by one.
    if (HandleAllocated())
        ShowWindow(FHandle, SW_HIDE);
    DestroyComponents();
    if (Screen)
        Screen->RemoveForm(this);
    if (Application)
        Application->FormDestroyed(this);
}

// Looks for a resource named after the class in capitals and fills this form from it; OnCreate
// runs only when the reading has finished. ClassName depends on the object's type, so a call from
// a base class's constructor would look for the wrong resource.
void TCustomForm::CreateFromStoredForm() {
    const Text ResourceName = UpperCase(ClassName());
    if (!FindResourceA(GetModuleHandleA(nullptr), ResourceName.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */))
        throw EResNotFound(Format("Resource %s not found", {ClassName()}));
    ReadComponentRes(ResourceName, this);
    DoCreate();
}

// An error in OnCreate is reported and goes no further, so the form stays created.
void TCustomForm::DoCreate() {
    if (!OnCreate)
        return;
    try {
        OnCreate(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.ClassStyle = CS_DBLCLKS;
    // A pop-up owned by the application window: Windows hides it with its owner when that minimises.
    Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    Params.ExStyle = 0;
    // CreateWnd attaches the menu bar once the window exists.
    Params.Menu = nullptr;
    Params.WndParent = Application ? Application->Handle() : nullptr;
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
        Params.ExStyle |= WS_EX_TOOLWINDOW;
    // Dialogs and tool windows get no minimise or maximise box, whatever FBorderIcons holds, and
    // without a system menu no form gets one.
    if (FBorderStyle != bsNone && (FBorderIcons & biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
            if (FBorderIcons & biMinimize)
                Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons & biMaximize)
                Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    // Comes last, because the size of the frame depends on the styles chosen above. A negative
    // size counts as not set. With borders of 3 pixels and a caption of 23, a client area of 400
    // by 300 needs a window of 406 by 329.
    if (FClientWidth >= 0 && FClientHeight >= 0) {
        RECT Outer = {0, 0, FClientWidth, FClientHeight};
        AdjustWindowRectEx(&Outer, Params.Style, FMenu != nullptr, Params.ExStyle);
        Params.Width = Outer.right - Outer.left;
        Params.Height = Outer.bottom - Outer.top;
    }
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    RECT Outer;
    // Takes over the size the window really got, which CreateParams may have worked out from the
    // client size.
    GetWindowRect(FHandle, &Outer);
    SetBounds(Left(), Top(), Outer.right - Outer.left, Outer.bottom - Outer.top);
    if (FMenu) {
        FMenu->WindowHandle = FHandle;
        ::SetMenu(FHandle, FMenu->Handle());
    }
    if (!FIcon.Empty()) {
        // Windows keeps the handle and not a copy of the icon, so FIcon has to stay loaded as long
        // as the window uses it.
        SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon.Handle()));
        SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FIcon.SmallHandle()));
    }
    if (FBorderStyle == bsDialog) {
        // A fixed dialog offers Move and Close only.
        HMENU System = GetSystemMenu(FHandle, FALSE);
        for (UINT Command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
            DeleteMenu(System, Command, MF_BYCOMMAND);
    }
}

// The menu forgets the window before it is destroyed, so that it does not keep a dead handle.
// FMenu itself stays set.
void TCustomForm::DestroyWnd() {
    if (FMenu)
        FMenu->WindowHandle = nullptr;
    TWinControl::DestroyWnd();
}

void TCustomForm::PlaceAtFirstShowing() {
    // Placing happens once for each form; when it is shown again it stays where the user left it.
    if (FPlaced)
        return;
    FPlaced = true;
    int X = Left();
    int Y = Top();
    switch (FPosition) {
    case poDesktopCenter:
        // A form 800 pixels wide on a desktop of 1920 starts at 560.
        X = (Screen->DesktopWidth() - Width()) / 2;
        Y = (Screen->DesktopHeight() - Height()) / 2;
        break;
    case poScreenCenter: {
        // The monitor of the focused form when it lies on another one, else the primary screen.
        RECT Area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        TCustomForm* Focused = Screen->FocusedForm();
        if (Focused && Focused != this && Focused->HandleAllocated()) {
            MONITORINFO Info{};
            Info.cbSize = sizeof Info;
            if (GetMonitorInfoA(MonitorFromWindow(Focused->Handle(), MONITOR_DEFAULTTOPRIMARY), &Info) &&
                !(Info.dwFlags & MONITORINFOF_PRIMARY))
                Area = Info.rcMonitor;
        }
        // Area.left matters on a second monitor: from 1920 to 3840, a form 800 wide starts at 1920
        // + 560 = 2480.
        X = Area.left + (Area.right - Area.left - Width()) / 2;
        Y = Area.top + (Area.bottom - Area.top - Height()) / 2;
        break;
    }
    default:
        break;
    }
    // Negative positions become 0, so the caption of a form larger than the screen stays in reach:
    // a height of 1000 on 768 would otherwise start at -116.
    SetBounds(std::max(X, 0), std::max(Y, 0), Width(), Height());
}

void TCustomForm::VisibleChanged() {
    if (Visible()) {
        // The window is created and placed before ShowWindow, or it would appear in one spot and
        // jump to another.
        HandleNeeded();
        PlaceAtFirstShowing();
        // The start-up's minimised state was used up by the application's minimise.
        if (FWindowState == wsMinimized && Application && Application->MainForm() == this)
            FWindowState = wsNormal;
        const int Command = FWindowState == wsMaximized   ? SW_SHOWMAXIMIZED
                            : FWindowState == wsMinimized ? SW_SHOWMINNOACTIVE
                                                          : SW_SHOWNORMAL;
        ShowWindow(FHandle, Command);
    } else if (HandleAllocated()) {
        ShowWindow(FHandle, SW_HIDE);
    }
    // Runs after hiding as well as showing, since the application window is visible only while
    // some form is.
    if (Application)
        Application->UpdateVisible();
}

void TCustomForm::Show() {
    SetVisible(true);
    // Raises a form that was visible already but lay behind others, which SetVisible alone does
    // not do.
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// A modal form only sets its result, and the loop in ShowModal does the hiding. The main form ends
// the program. Any other form is hidden, not destroyed, and can be shown again.
void TCustomForm::Close() {
    if (FModal)
        FModalResult = mrCancel;
    else if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

// Shows the form and handles messages in a loop of its own until FModalResult is something other
// than mrNone. The form must be hidden, enabled and not yet modal. Finish undoes the preparations
// both on a normal return and when an exception passes through.
TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (HWND Capture = GetCapture()) {
        // A window that holds the mouse, during a drag for example, is told to let go, because it
        // is about to be disabled.
        SendMessageA(Capture, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    FModal = true;
    HWND ActiveWindow = GetActiveWindow();
    TCustomForm* SavedFocusedForm = Screen->FocusedForm();
    Screen->SetFocusedForm(this);
    TDisabledWindows Disabled{Handle(), {}};
    // Only windows of this thread are looked at.
    EnumThreadWindows(GetCurrentThreadId(), DisableTaskWindow, reinterpret_cast<LPARAM>(&Disabled));

    TModalResult Result = mrNone;
    auto Finish = [&] {
        Hide();
        // A window on the list may have been destroyed while the loop ran, hence the IsWindow
        // test.
        for (HWND Wnd : Disabled.Windows)
            if (IsWindow(Wnd))
                EnableWindow(Wnd, TRUE);
        Screen->SetFocusedForm(SavedFocusedForm);
        // This follows the enabling above, as a window that is still disabled could not take
        // input.
        if (ActiveWindow && IsWindow(ActiveWindow))
            SetActiveWindow(ActiveWindow);
        FModal = false;
    };
    try {
        Show();
        // Cleared just before the loop, so that a result left from an earlier showing does not end
        // this one at once.
        FModalResult = mrNone;
        do {
            Application->HandleMessage();
            // When the program is ending, the modal loop gives up with mrCancel, so that nested
            // loops unwind one after another back to Run.
            if (Application->Terminated())
                FModalResult = mrCancel;
        } while (FModalResult == mrNone);
        Result = FModalResult;
        // Focus moved elsewhere meanwhile (another form of ours, say): leave it there.
        if (GetActiveWindow() != FHandle)
            ActiveWindow = nullptr;
    } catch (...) {
        // Without this the other windows would stay disabled after the exception, and the program
        // could no longer be used.
        Finish();
        throw;
    }
    Finish();
    return Result;
}

// On a form that is not showing this only records the state; VisibleChanged applies it when the
// form appears.
void TCustomForm::SetWindowState(TWindowState Value) {
    FWindowState = Value;
    if (HandleAllocated() && Visible())
        ShowWindow(FHandle, Value == wsMaximized   ? SW_SHOWMAXIMIZED
                            : Value == wsMinimized ? SW_MINIMIZE
                                                   : SW_RESTORE);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    // The menu being replaced must not go on holding this window's handle.
    if (FMenu && FMenu != Value)
        FMenu->WindowHandle = nullptr;
    FMenu = Value;
    // Before the window exists it is enough to store the menu, because CreateWnd attaches it.
    if (!HandleAllocated())
        return;
    if (FMenu) {
        FMenu->WindowHandle = FHandle;
        ::SetMenu(FHandle, FMenu->Handle());
    } else {
        ::SetMenu(FHandle, nullptr);
    }
}

void TCustomForm::SetActiveControl(TControl* Value) {
    // The choice is remembered even if the focus cannot move now; FocusFirst uses it when the form
    // is next activated.
    FActiveControl = Value;
    if (Value && HandleAllocated() && GetActiveWindow() == FHandle && CanFocusNow(Value))
        ::SetFocus(Value->Handle());
}

int TCustomForm::ClientWidth() {
    // Until there is a window the answer is the requested size, which is negative when none was
    // set.
    if (!HandleAllocated())
        return FClientWidth;
    RECT Client;
    GetClientRect(FHandle, &Client);
    return Client.right;
}

int TCustomForm::ClientHeight() {
    if (!HandleAllocated())
        return FClientHeight;
    RECT Client;
    GetClientRect(FHandle, &Client);
    return Client.bottom;
}

void TCustomForm::SetClientSize(int AWidth, int AHeight) {
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    if (!HandleAllocated())
        return;
    // Works from the live window's styles and menu, so that the frame added matches the one on the
    // screen.
    RECT Outer = {0, 0, AWidth, AHeight};
    AdjustWindowRectEx(&Outer, GetWindowLongA(FHandle, GWL_STYLE), GetMenu(FHandle) != nullptr,
                       GetWindowLongA(FHandle, GWL_EXSTYLE));
    SetBounds(Left(), Top(), Outer.right - Outer.left, Outer.bottom - Outer.top);
}

// When the form itself takes the focus, the last focused control is kept, so that FocusFirst can
// return to it. Activate runs only if Screen had a different focused form or none, not when the
// focus moves between controls of one form.
void TCustomForm::SetFocusedControl(TControl* Control) {
    if (Control != this)
        FFocusedControl = Control;
    if (Screen && Screen->FocusedForm() != this) {
        Screen->SetFocusedForm(this);
        Activate();
    }
}

void TCustomForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

// Tries the control that last had the focus, then ActiveControl, then the form's own window, so
// that keys still reach the form when neither control can take them.
void TCustomForm::FocusFirst() {
    TControl* Target = CanFocusNow(FFocusedControl) ? FFocusedControl : FActiveControl;
    if (CanFocusNow(Target))
        ::SetFocus(Target->Handle());
    else
        ::SetFocus(FHandle);
}

// Returns true when the key was used, and ProcessMessage then does not dispatch it. Tab moves the
// focus; other keys are offered to the controls.
bool TCustomForm::DialogKey(WORD Key) {
    std::vector<TControl*> All;
    CollectControls(this, All);
    TControl* Focused = TControl::FromHandle(GetFocus());
    // Focus that lies in another form counts as no focus here.
    if (Focused && GetParentForm(Focused) != this)
        Focused = nullptr;
    if (Key == VK_TAB) {
        std::vector<TControl*> Stops;
        for (TControl* C : All)
            if (C->CanTabFocus() && CanFocusNow(C))
                Stops.push_back(C);
        if (Stops.empty())
            return false;
        // Moves through the stops and wraps at both ends: with A, B, C and the focus on C, Tab
        // goes to A, and Shift+Tab from A goes to C. If the focus is on none of them, Tab starts
        // at the first and Shift+Tab at the last.
        auto It = std::find(Stops.begin(), Stops.end(), Focused);
        const bool Backward = GetKeyState(VK_SHIFT) < 0;
        TControl* Next;
        if (It == Stops.end())
            Next = Backward ? Stops.back() : Stops.front();
        else if (Backward)
            Next = It == Stops.begin() ? Stops.back() : *(It - 1);
        else
            Next = It + 1 == Stops.end() ? Stops.front() : *(It + 1);
        ::SetFocus(Next->Handle());
        return true;
    }
    // The focused control has first claim on the key, and the flag tells it that it holds the
    // focus. The rest are asked in creation order until one takes the key.
    if (Focused && Focused != this && Focused->DialogKey(Key, true))
        return true;
    for (TControl* C : All)
        if (C != Focused && C->DialogKey(Key, false))
            return true;
    return false;
}

LRESULT TCustomForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_CLOSE:
        // The default handling would destroy the window, so the message stops here.
        Close();
        return 0;
    case WM_ACTIVATE:
        // The high word is non-zero for a minimised window, which has no control to give the focus
        // to.
        if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
            // Returning afterwards keeps the default handling from moving the focus to the form's
            // own window.
            FocusFirst();
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Minimising the main form minimises the application, whose window carries the taskbar button.
        if ((WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
            Application->Minimize();
            return 0;
        }
        break;
    case WM_SIZE:
        // Keeps FWindowState in step when the user or Windows changes the window, then lets the
        // base handle the message.
        if (WParam == SIZE_MAXIMIZED)
            FWindowState = wsMaximized;
        else if (WParam == SIZE_RESTORED)
            FWindowState = wsNormal;
        else if (WParam == SIZE_MINIMIZED)
            FWindowState = wsMinimized;
        break;
    case WM_COMMAND:
        // LParam is zero for menu items and accelerators; a message from a control carries that
        // control's handle and goes on to the base.
        if (LParam == 0 && DispatchMenuCommand(LOWORD(WParam)))
            return 0;
        break;
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

bool TCustomForm::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "BorderStyle") {
        FBorderStyle = DfmEnum<TFormBorderStyle>(Value, {{"bsNone", bsNone},
                                                         {"bsSingle", bsSingle},
                                                         {"bsSizeable", bsSizeable},
                                                         {"bsDialog", bsDialog},
                                                         {"bsToolWindow", bsToolWindow},
                                                         {"bsSizeToolWin", bsSizeToolWin}});
    } else if (Name == "BorderIcons") {
        TBorderIcons Icons = 0;
        // Each member is wrapped as an identifier so that DfmEnum can look it up. The flags are
        // ORed together, and an empty set leaves 0, a form without border icons.
        for (const Text& Item : DfmSet(Value)) {
            TDfmValue Ident;
            Ident.Kind = TDfmValue::vkIdent;
            Ident.String = Item;
            Icons |= DfmEnum<TBorderIcon>(Ident, {{"biSystemMenu", biSystemMenu},
                                                  {"biMinimize", biMinimize},
                                                  {"biMaximize", biMaximize},
                                                  {"biHelp", biHelp}});
        }
        FBorderIcons = Icons;
    } else if (Name == "Position") {
        FPosition = DfmEnum<TPosition>(Value, {{"poDesigned", poDesigned},
                                               {"poDefault", poDefault},
                                               {"poScreenCenter", poScreenCenter},
                                               {"poDesktopCenter", poDesktopCenter},
                                               {"poMainFormCenter", poMainFormCenter}});
    } else if (Name == "WindowState") {
        SetWindowState(DfmEnum<TWindowState>(
            Value, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
    } else if (Name == "ClientWidth") {
        // Width and height arrive as separate properties, but SetClientSize needs both, so the one
        // not read yet counts as 0: a width of 400 sets 400 by 0, and a height of 300 then makes
        // it 400 by 300.
        SetClientSize(static_cast<int>(DfmInteger(Value)), FClientHeight < 0 ? 0 : FClientHeight);
    } else if (Name == "ClientHeight") {
        SetClientSize(FClientWidth < 0 ? 0 : FClientWidth, static_cast<int>(DfmInteger(Value)));
    } else if (Name.rfind("Icon.", 0) == 0) {
        return FIcon.ReadProperty(Name.substr(5), Value, Reader);
    } else if (Name == "Menu") {
        // The reader hands over the named component through the callback, which captures this, so
        // the form must still exist when it runs. A component of another class is refused.
        Reader.ReadReference(Value, [this](TComponent* Component) {
            auto* Menu = dynamic_cast<TMainMenu*>(Component);
            if (!Menu)
                throw EReadError("Invalid property value");
            SetMenu(Menu);
        });
    } else if (Name == "ActiveControl") {
        Reader.ReadReference(Value, [this](TComponent* Component) {
            auto* Control = dynamic_cast<TControl*>(Component);
            if (!Control)
                throw EReadError("Invalid property value");
            SetActiveControl(Control);
        });
    } else if (Name == "OnCreate") {
        OnCreate = Reader.ReadMethod(Value);
    } else if (Name == "OnActivate") {
        OnActivate = Reader.ReadMethod(Value);
    } else if (Name == "PixelsPerInch" || Name == "TextHeight") {
        // The layout is in pixels of a 96-dpi screen; on another setting Windows scales the whole window.
        (void)DfmInteger(Value);
    } else {
        return TWinControl::ReadProperty(Name, Value, Reader);
    }
    return true;
}

// Drops the form's pointers to a component that is being removed, so that later focus and menu
// code does not follow them.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) {
        if (AComponent == FMenu) {
            // The menu is part way through its destruction: only the window lets go of its bar.
            FMenu = nullptr;
            if (HandleAllocated())
                ::SetMenu(FHandle, nullptr);
        }
        if (AComponent == FActiveControl)
            FActiveControl = nullptr;
        if (AComponent == FFocusedControl)
            FFocusedControl = nullptr;
    }
    TWinControl::Notification(AComponent, Operation);
}

// ---- TApplication

TApplication::TApplication() : TComponent(nullptr) {
    HINSTANCE Instance = GetModuleHandleA(nullptr);
    // Loaded before the class is registered, which takes its icon from FIcon. Without a MAINICON
    // resource the system's standard icon is used.
    if (FindResourceA(Instance, "MAINICON", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */))
        FIcon.LoadFromResourceName("MAINICON");
    WNDCLASSA Class{};
    // A class name can be registered only once in a module, so an existing registration is reused.
    if (!GetClassInfoA(Instance, ApplicationWindowClass, &Class)) {
        Class.lpfnWndProc = StaticWndProc;
        Class.hInstance = Instance;
        Class.hIcon = FIcon.Empty() ? LoadIconA(nullptr, IDI_APPLICATION) : FIcon.Handle();
        Class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        Class.lpszClassName = ApplicationWindowClass;
        RegisterClassA(&Class);
    }
    // The default title is the program's file name without its extension.
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    Text Title = Path;
    // C:\Tools\Editor.exe is cut to Editor.exe and then to Editor. Only the last dot counts, so
    // Editor.v2.exe gives Editor.v2.
    if (const auto Slash = Title.find_last_of("\\/"); Slash != Text::npos)
        Title.erase(0, Slash + 1);
    if (const auto Dot = Title.rfind('.'); Dot != Text::npos)
        Title.erase(Dot);
    // A zero-size captioned window: shown, it is the taskbar button that all the program's forms share.
    FHandle = CreateWindowExA(0, ApplicationWindowClass, Title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, Instance, this);
    if (!FHandle)
        throw EOutOfResources("Error creating window");
    if (!FIcon.Empty()) {
        SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon.Handle()));
        SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FIcon.SmallHandle()));
    }
}

TApplication::~TApplication() {
    Destroying();
    // Comes before DestroyWindow, because Windows destroys owned windows with their owner and
    // would take the forms' windows from under their objects.
    DestroyComponents();
    if (FHandle) {
        // With the link to the object cut, the messages sent during DestroyWindow go to the
        // default handling and not to an object that is being destroyed.
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

Text TApplication::Title() const {
    // A title longer than 255 characters is cut off.
    char Buffer[256] = {};
    GetWindowTextA(FHandle, Buffer, sizeof Buffer);
    return Buffer;
}

void TApplication::SetTitle(const Text& Value) {
    SetWindowTextA(FHandle, Value.c_str());
}

void TApplication::Initialize() {
    if (InitProc)
        InitProc();
}

// The first form passed in becomes the main form, and later ones leave it so. It is recorded after
// its window exists, so a failure to create the window leaves no main form behind.
void TApplication::FormCreated(TCustomForm* Form) {
    if (!FMainForm) {
        Form->HandleNeeded();
        FMainForm = Form;
    }
}

void TApplication::FormDestroyed(TCustomForm* Form) {
    if (FMainForm == Form)
        FMainForm = nullptr;
}

// Run registers this as an exit procedure; Application is tested because it may be gone when the
// procedure runs.
void DoneApplicationStep() {
    if (Application)
        Application->DoneApplication();
}

// Hides the forms in one go and destroys them while the application window still exists. The
// window itself is left for the destructor.
void TApplication::DoneApplication() {
    if (FHandle)
        ShowOwnedPopups(FHandle, FALSE);
    Destroying();
    DestroyComponents();
}

void TApplication::Run() {
    AddExitProc(DoneApplicationStep);
    if (FMainForm) {
        STARTUPINFOA Startup{};
        Startup.cb = sizeof Startup;
        GetStartupInfoA(&Startup);
        const int Show = (Startup.dwFlags & STARTF_USESHOWWINDOW) ? Startup.wShowWindow : SW_SHOWDEFAULT;
        // A shortcut set to run maximised or minimised passes one of these two values. Any other
        // leaves the state that the form was stored with.
        if (Show == SW_SHOWMAXIMIZED)
            FMainForm->SetWindowState(wsMaximized);
        else if (Show == SW_SHOWMINNOACTIVE)
            FMainForm->SetWindowState(wsMinimized);
        if (FShowMainForm) {
            if (FMainForm->WindowState() == wsMinimized)
                Minimize();
            else
                FMainForm->SetVisible(true);
        }
    }
    // An exception from one message is reported and the loop carries on with the next. The body
    // runs at least once, also without a main form.
    do {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    } while (!FTerminated);
}

// Takes at most one message and returns whether there was one. WM_QUIT is not dispatched; it sets
// FTerminated, which Run and ShowModal test.
bool TApplication::ProcessMessage(MSG& Msg) {
    if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    // A key that the form used is not translated either, so no WM_CHAR follows and a Tab that
    // moved the focus does not also type a character.
    if (!IsDialogMessageKey(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

bool TApplication::IsDialogMessageKey(MSG& Msg) {
    if (Msg.message != WM_KEYDOWN ||
        (Msg.wParam != VK_RETURN && Msg.wParam != VK_ESCAPE && Msg.wParam != VK_TAB))
        return false;
    // With Alt or Ctrl held down, the combination is left to the system or to the control.
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0)
        return false;
    TCustomForm* Form = GetParentForm(TControl::FromHandle(Msg.hwnd));
    // A form disabled behind a modal one does not react to these keys.
    if (!Form || !IsWindowEnabled(Form->Handle()))
        return false;
    return GuardedCall(Form, 1, [&]() -> LRESULT { return Form->DialogKey(static_cast<WORD>(Msg.wParam)); });
}

void TApplication::HandleMessage() {
    MSG Msg;
    // Sleeps until something arrives when the queue is empty, but not after termination, when no
    // further message may come.
    if (!ProcessMessage(Msg) && !FTerminated)
        WaitMessage();
}

// Empties the queue without waiting. Handlers run inside this call, so the caller must be ready
// for its own state to change.
void TApplication::ProcessMessages() {
    MSG Msg;
    while (ProcessMessage(Msg)) {
    }
}

void TApplication::Terminate() {
    // Windows delivers WM_QUIT only when no other posted message is waiting, so messages already
    // in the queue are handled before the loop ends.
    PostQuitMessage(0);
}

void TApplication::Minimize() {
    if (!IsIconic(FHandle)) {
        SetActiveWindow(FHandle);
        ShowWindow(FHandle, SW_MINIMIZE);
    }
}

void TApplication::Restore() {
    if (!IsIconic(FHandle))
        return;
    SetActiveWindow(FHandle);
    ShowWindow(FHandle, SW_RESTORE);
    // Top-most windows of ours go back on top, and the focus back to where it was.
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (Form->HandleAllocated() && (GetWindowLongA(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST))
            SetWindowPos(Form->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    TCustomForm* Focused = Screen->FocusedForm();
    if (Focused && Focused->HandleAllocated() && IsWindowVisible(Focused->Handle()))
        SetActiveWindow(Focused->Handle());
}

// Shows the application window, and with it the taskbar button, while at least one form is
// visible, and hides it otherwise. The window is touched only when its state differs, and without
// activating it.
void TApplication::UpdateVisible() {
    if (!FHandle)
        return;
    bool AnyVisible = false;
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (Screen->Forms(I)->Visible())
            AnyVisible = true;
    if ((IsWindowVisible(FHandle) != FALSE) != AnyVisible)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (AnyVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Belongs inside a catch block, since the exception is not passed in but taken from
// DescribeCurrentException. An error marked Abort ends silently.
void TApplication::HandleException(TObject*) {
    // A window that still holds the mouse would keep the clicks from the message box.
    if (HWND Capture = GetCapture())
        SendMessageA(Capture, WM_CANCELMODE, 0, 0);
    const TErrorDescription Error = DescribeCurrentException();
    if (Error.Abort)
        return;
    ShowException(Error.Message);
}

void TApplication::ShowException(const Text& Message) {
    // The local variable hides the method of the same name, hence this->.
    const Text Title = this->Title();
    Seams.MessageBoxA(FHandle, ErrorBoxText(Message).c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
}

// The object arrives as the last argument of CreateWindowExA and is kept in the window's user data
// from WM_NCCREATE on. FHandle is set here because WndProc already needs it before CreateWindowExA
// returns. Messages that come earlier get the default handling.
LRESULT CALLBACK TApplication::StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TApplication*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (!Self && Msg == WM_NCCREATE) {
        Self = static_cast<TApplication*>(reinterpret_cast<CREATESTRUCTA*>(LParam)->lpCreateParams);
        SetWindowLongPtrA(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
        if (Self)
            Self->FHandle = Wnd;
    }
    if (!Self)
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    return GuardedCall(Self, 0, [&] { return Self->WndProc(Msg, WParam, LParam); });
}

LRESULT TApplication::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_CLOSE:
        // Close on the taskbar button's menu closes the main form.
        if (FMainForm)
            FMainForm->Close();
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of WParam itself, so they are masked off before the
        // comparison.
        switch (WParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        }
        break;
    case WM_SIZE:
        // The forms go and come back with the application window, as Windows does for owned windows (and
        // Wine does only when asked).
        if (WParam == SIZE_MINIMIZED)
            ShowOwnedPopups(FHandle, FALSE);
        else if (WParam == SIZE_RESTORED)
            ShowOwnedPopups(FHandle, TRUE);
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // WParam is zero when the session goes on after all.
        if (WParam) {
            FTerminated = true;
            PostMessageA(FHandle, WM_NULL, 0, 0); // wakes a loop that waits for messages
        }
        return 0;
    case WM_SETFOCUS:
        // Posted rather than done here, so that the focus change under way can finish first.
        PostMessageA(FHandle, CM_ENTER, 0, 0);
        break;
    case CM_ENTER:
        // The application window took the focus (its taskbar button, say): hand it to the focused form.
        if (!IsIconic(FHandle) && GetFocus() == FHandle) {
            TCustomForm* Form = Screen->FocusedForm() ? Screen->FocusedForm() : FMainForm;
            if (Form && CanFocusNow(Form))
                ::SetFocus(Form->Handle());
        }
        return 0;
    }
    return DefWindowProcA(FHandle, Msg, WParam, LParam);
}

// ---- the module

namespace {

// Takes the place of the message box while there is no application object: the text goes to the
// debugger's output.
void ReportWithoutApplication(TObject*) {
    const TErrorDescription Error = DescribeCurrentException();
    OutputDebugStringA(Error.Message.c_str());
}

// Screen comes first, because the application's methods use it without a test for null. The
// classes are registered here so that stored forms can name them.
void FormsStart() {
    Screen = new TScreen;
    Application = new TApplication;
    // Application is still null while its constructor runs and is null again after FormsFinish, so
    // the handler looks at it at the time of each error.
    ApplicationHandleException = [](TObject* Sender) {
        if (Application)
            Application->HandleException(Sender);
        else
            ReportWithoutApplication(Sender);
    };
    RegisterStdControls();
    RegisterExtControls();
    RegisterComponentClass<TMainMenu>("TMainMenu");
    RegisterComponentClass<TPopupMenu>("TPopupMenu");
    RegisterComponentClass<TMenuItem>("TMenuItem");
}

// The reverse of the start: forms destroyed along with the application still take themselves off
// Screen's list.
void FormsFinish() {
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

} // namespace

// Gives other code access to the two functions, which have internal linkage.
const TModule FormsModule = {"Forms", FormsStart, FormsFinish};
