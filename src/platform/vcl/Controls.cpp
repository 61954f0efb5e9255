/*
 * Ties control objects to Win32 windows. Windows are made late: Handle or a parent's CreateWnd
 * leads to CreateHandle, which fills TCreateParams, registers a class if needed and creates the
 * window. Messages enter StaticWndProc, which finds the object through GWLP_USERDATA, and then
 * pass through WindowProc and the virtual WndProc to DefaultHandler. Containers forward colour,
 * command and owner-draw messages to the child concerned. Setters store their value first and
 * touch the window only if there is one, so a form's properties can be read before any window
 * exists.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <map>
#include <set>

// Starts as a no-op, so GuardedCall has something to call before a real handler is set.
void (*ApplicationHandleException)(TObject* Sender) = [](TObject*) {};

namespace {

struct TCursorEntry {
    Text Ident;
    HCURSOR Handle;
};

// A function-local static is built on first use, so a cursor can be registered even during another
// file's static initialisation.
std::map<TCursor, TCursorEntry>& CursorTable() {
    static std::map<TCursor, TCursorEntry> Table{{crDefault, {"crDefault", nullptr}}};
    return Table;
}

UINT NextControlId() {
    // Above IDOK and IDCANCEL, which the dialog keys use.
    static UINT Id = 100;
    return Id++;
}

} // namespace

void RegisterCursor(TCursor Cursor, const char* Ident, HCURSOR Handle) {
    CursorTable()[Cursor] = {Ident, Handle};
}

// Null stands both for an unknown cursor and for crDefault; WndProc then leaves the cursor to
// default handling.
HCURSOR CursorHandle(TCursor Cursor) {
    auto& Table = CursorTable();
    auto Found = Table.find(Cursor);
    return Found == Table.end() ? nullptr : Found->second.Handle;
}

// Takes a number or an identifier. A number is not checked against the table, while an identifier
// has to be registered beforehand or reading fails.
TCursor DfmCursor(const TDfmValue& Value) {
    if (Value.Kind == TDfmValue::vkInteger)
        return static_cast<TCursor>(DfmInteger(Value));
    const Text Ident = DfmIdent(Value);
    for (const auto& [Cursor, Entry] : CursorTable())
        if (Entry.Ident == Ident)
            return Cursor;
    throw EReadError("Invalid property value");
}

TAlignment DfmAlignment(const TDfmValue& Value) {
    return DfmEnum<TAlignment>(
        Value,
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}});
}

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // The call inside is virtual, so overrides in derived classes are reached through this one
    // closure.
    WindowProc = [this](UINT Msg, WPARAM WParam, LPARAM LParam) { return WndProc(Msg, WParam, LParam); };
    // A change to the font makes it the control's own; ParentFontChanged sets the flag back after
    // copying the parent's font.
    FFont.OnChange = [this] {
        FParentFont = false;
        FontChanged();
    };
}

// Virtual calls no longer reach derived overrides here. For a container, ~TWinControl has already
// freed the window, so FreeHandle finds nothing to do.
TControl::~TControl() {
    FreeHandle();
    SetParent(nullptr);
}

// The old window is freed first because it is a child of the old parent's window. The parent's
// font and colour are taken over before CreateHandle, so a new window starts with them.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent)
        return;
    if (FParent) {
        FreeHandle();
        FParent->RemoveControl(this);
    }
    FParent = AParent;
    if (!FParent)
        return;
    FParent->InsertControl(this);
    if (FParentFont)
        ParentFontChanged();
    if (FParentColor)
        ParentColorChanged();
    // If the parent has no window yet, this control's window waits for the parent's CreateWnd.
    if (FParent->HandleAllocated())
        CreateHandle();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Moving the window sends WM_WINDOWPOSCHANGED, whose handler writes the bounds back, so a size
    // that the window adjusted replaces the requested one.
    UpdateBounds();
}

void TControl::UpdateBounds() {
    if (FHandle)
        SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetCaption(const Text& Value) {
    if (Value == FCaption)
        return;
    FCaption = Value;
    CaptionChanged();
}

void TControl::CaptionChanged() {
    if (FHandle)
        SetWindowTextA(FHandle, FCaption.c_str());
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    const bool Value = FVisible;
    // The flags leave position, size, z-order and activation alone, so showing a control does not
    // raise it or activate it.
    if (FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (Value ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (FHandle)
        EnableWindow(FHandle, Value);
}

// Turning this off keeps the current font. Turning it on without a parent only sets the flag;
// SetParent copies the font later.
void TControl::SetParentFont(bool Value) {
    FParentFont = Value;
    if (Value && FParent)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParent)
        return;
    FFont.Assign(FParent->Font());
    FParentFont = true; // the assignment above counts as the parent's, not as a font of its own
}

void TControl::SetColor(TColor Value) {
    // Cleared before the comparison: setting a colour equal to the present one still detaches the
    // control from its parent's later changes.
    FParentColor = false;
    if (Value == FColor)
        return;
    FColor = Value;
    Invalidate();
    if (auto* Container = dynamic_cast<TWinControl*>(this))
        for (int I = 0; I < Container->ControlCount(); ++I)
            if (Container->Controls(I)->FParentColor)
                Container->Controls(I)->ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (FParent && FColor != FParent->Color()) {
        FColor = FParent->Color();
        Invalidate();
    }
}

void TControl::FontChanged() {
    if (FHandle) {
        SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Handle()), TRUE);
        Invalidate();
    }
}

HWND TControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TControl::HandleNeeded() {
    if (FHandle)
        return;
    // Making the parent's window makes the windows of its controls, this one's among them.
    if (FParent)
        FParent->HandleNeeded();
    // Still null if there is no parent, or if the parent's window existed already and so made no
    // children just now.
    if (!FHandle)
        CreateHandle();
}

// Describes the window from the stored state, so visibility, enabling and caption set earlier take
// effect at creation. Overrides adjust the result.
void TControl::CreateParams(TCreateParams& Params) {
    Params.WinClassName = ClassName();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | (FVisible ? WS_VISIBLE : 0) | (FEnabled ? 0 : WS_DISABLED);
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.Caption = FCaption;
    if (FParent) {
        Params.WndParent = FParent->Handle();
        // A new id is drawn each time, so a control's id changes when its window is made again.
        Params.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextControlId()));
    }
}

void TControl::CreateHandle() {
    TCreateParams Params;
    CreateParams(Params);
    // An override that clears WS_CHILD may create a window without a parent; a child window cannot
    // exist without one.
    if (Params.WndParent == nullptr && (Params.Style & WS_CHILD))
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    HINSTANCE Instance = GetModuleHandleA(nullptr);
    if (!Params.SystemClass) {
        WNDCLASSEXA Existing{};
        Existing.cbSize = sizeof Existing;
        // Registration happens once per class name, so the first control of that name fixes
        // ClassStyle and ClassCursor for the later ones.
        if (!GetClassInfoExA(Instance, Params.WinClassName.c_str(), &Existing)) {
            WNDCLASSEXA Class{};
            Class.cbSize = sizeof Class;
            Class.style = Params.ClassStyle;
            Class.lpfnWndProc = StaticWndProc;
            Class.hInstance = Instance;
            Class.hCursor = Params.ClassCursor ? Params.ClassCursor : LoadCursorA(nullptr, IDC_ARROW);
            Class.lpszClassName = Params.WinClassName.c_str();
            if (!RegisterClassExA(&Class))
                throw EOutOfResources("Error creating window class");
        }
    }
    // Passing this lets StaticWndProc attach the object at WM_NCCREATE. For the layer's own
    // classes FHandle is therefore set, and messages reach WndProc, before this call returns.
    HWND Wnd = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                               Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                               Params.WndParent, Params.Menu, Instance, this);
    if (!Wnd)
        throw EOutOfResources("Error creating window");
    // A system class runs its own procedure during creation, so the object is attached afterwards.
    // GWLP_USERDATA must be set before the procedure is replaced, or StaticWndProc would find no
    // object and bypass the class's own handling. The replaced procedure is kept for
    // DefaultHandler.
    if (Params.SystemClass) {
        FHandle = Wnd;
        SetWindowLongPtrA(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        FDefWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWndProc)));
    }
    CreateWnd();
}

void TControl::CreateWnd() {
    SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Handle()), FALSE);
}

void TControl::DestroyWnd() {
    DestroyWindow(FHandle);
}

// DestroyWindow also destroys child windows; each child's own WM_NCDESTROY clears its FHandle, so
// the next CreateWnd of the parent makes them again.
void TControl::FreeHandle() {
    if (FHandle)
        DestroyWnd();
    FHandle = nullptr;
}

TControl* TControl::FromHandle(HWND Wnd) {
    if (!Wnd)
        return nullptr;
    // GWLP_USERDATA of a foreign window may hold anything, so the procedures are checked first. A
    // subclassed STATIC is known by its window procedure; a window of the layer's own class is
    // known by the class procedure even if something else has subclassed it since.
    const auto Proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Wnd, GWLP_WNDPROC));
    const auto ClassProc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(Wnd, GCLP_WNDPROC));
    if (Proc != StaticWndProc && ClassProc != StaticWndProc)
        return nullptr;
    return reinterpret_cast<TControl*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
}

LRESULT CALLBACK TControl::StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TControl*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (!Self && Msg == WM_NCCREATE) {
        Self = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(LParam)->lpCreateParams);
        if (Self) {
            SetWindowLongPtrA(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
            Self->FHandle = Wnd;
        }
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has attached the
    // object.
    if (!Self)
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    // The last message of a window. It skips WindowProc, and the default handling comes first
    // because it needs FHandle and FDefWndProc; only then is the link between object and window
    // cut.
    if (Msg == WM_NCDESTROY) {
        const LRESULT Result = Self->DefaultHandler(Msg, WParam, LParam);
        SetWindowLongPtrA(Wnd, GWLP_USERDATA, 0);
        if (Self->FDefWndProc)
            SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Self->FDefWndProc));
        Self->FDefWndProc = nullptr;
        Self->FHandle = nullptr;
        return Result;
    }
    // An exception goes to the application's handler and the message is answered with 0.
    return GuardedCall(Self, 0, [&] { return Self->WindowProc(Msg, WParam, LParam); });
}

LRESULT TControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_SETCURSOR:
        // The window under the pointer is in WParam. A parent also gets this message for its
        // children, so the comparison keeps its cursor from replacing theirs.
        if (FCursor != crDefault && LOWORD(LParam) == HTCLIENT && reinterpret_cast<HWND>(WParam) == FHandle) {
            if (HCURSOR Cursor = CursorHandle(FCursor)) {
                ::SetCursor(Cursor);
                return TRUE;
            }
        }
        break;
    case WM_SETFOCUS:
        FocusedControlChanged(this);
        break;
    case WM_WINDOWPOSCHANGED: {
        // Keeps the stored bounds those of the window, however it was moved or sized.
        const auto* Pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        // A minimised window reports a placeholder position, which must not overwrite the stored
        // bounds.
        if (!IsIconic(FHandle)) {
            if (!(Pos->flags & SWP_NOMOVE)) {
                FLeft = Pos->x;
                FTop = Pos->y;
            }
            if (!(Pos->flags & SWP_NOSIZE)) {
                FWidth = Pos->cx;
                FHeight = Pos->cy;
            }
        }
        break;
    }
    }
    // DefWindowProc sends WM_SIZE and WM_MOVE from WM_WINDOWPOSCHANGED, so handlers of those
    // already see the new bounds.
    return DefaultHandler(Msg, WParam, LParam);
}

LRESULT TControl::DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (FDefWndProc)
        return CallWindowProcA(FDefWndProc, FHandle, Msg, WParam, LParam);
    return DefWindowProcA(FHandle, Msg, WParam, LParam);
}

void TControl::Invalidate() {
    if (FHandle)
        InvalidateRect(FHandle, nullptr, TRUE);
}

HBRUSH TControl::CtlColor(HDC DC) {
    SetTextColor(DC, ColorToRGB(FFont.Color()));
    SetBkColor(DC, ColorToRGB(FColor));
    return ColorBrush(FColor);
}

void TControl::CommandNotify(WORD) {}

bool TControl::DialogKey(WORD, bool) {
    return false;
}

LRESULT TControl::DrawItem(DRAWITEMSTRUCT*) {
    return FALSE;
}

// Values take effect in the order read: a ParentColor of True after Color replaces that colour
// with the parent's. Each bound goes through SetBounds with the other three unchanged. TabOrder is
// ignored but must still be an integer.
bool TControl::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    auto IntOf = [&] { return static_cast<int>(DfmInteger(Value)); };
    if (Name == "Left") {
        SetBounds(IntOf(), FTop, FWidth, FHeight);
    } else if (Name == "Top") {
        SetBounds(FLeft, IntOf(), FWidth, FHeight);
    } else if (Name == "Width") {
        SetBounds(FLeft, FTop, IntOf(), FHeight);
    } else if (Name == "Height") {
        SetBounds(FLeft, FTop, FWidth, IntOf());
    } else if (Name == "Caption") {
        SetCaption(DfmString(Value));
    } else if (Name == "Visible") {
        SetVisible(DfmBoolean(Value));
    } else if (Name == "Enabled") {
        SetEnabled(DfmBoolean(Value));
    } else if (Name == "Color") {
        SetColor(DfmColor(Value));
    } else if (Name == "ParentColor") {
        // Without a parent only the flag is stored, and SetParent fetches the colour later.
        FParentColor = DfmBoolean(Value);
        if (FParentColor)
            ParentColorChanged();
    } else if (Name == "ParentFont") {
        SetParentFont(DfmBoolean(Value));
    } else if (Name == "Cursor") {
        SetCursor(DfmCursor(Value));
    } else if (Name == "TabOrder") {
        (void)IntOf(); // the tab order is the creation order here
    } else if (Name.rfind("Font.", 0) == 0) {
        // The five characters of the prefix are cut off, so "Font.Color" reaches the font as
        // "Color".
        return FFont.ReadProperty(Name.substr(5), Value, Reader);
    } else {
        return TComponent::ReadProperty(Name, Value, Reader);
    }
    return true;
}

// A parent that is not a container is ignored, leaving the control without a change of parent.
void TControl::SetParentComponent(TComponent* AParent) {
    if (auto* Container = dynamic_cast<TWinControl*>(AParent))
        SetParent(Container);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Controls owned elsewhere outlive their parent only as orphans.
    for (TControl* Control : FControls) {
        // The fields are reset directly because SetParent(nullptr) would erase from FControls
        // while this loop walks it.
        Control->FreeHandle();
        Control->FParent = nullptr;
    }
    FControls.clear();
    // Done here rather than in ~TControl so that messages sent during destruction still reach this
    // class's WndProc.
    FreeHandle();
}

void TWinControl::InsertControl(TControl* Control) {
    FControls.push_back(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
    // Keeps the order of the remaining controls; a control that is not in the list changes
    // nothing.
    FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
}

void TWinControl::CreateParams(TCreateParams& Params) {
    TControl::CreateParams(Params);
    // Keeps the container's background painting from drawing over its children.
    Params.Style |= WS_CLIPCHILDREN;
}

void TWinControl::CreateWnd() {
    TControl::CreateWnd();
    for (TControl* Control : FControls)
        if (!Control->HandleAllocated())
            Control->CreateHandle();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // Runs with or without a window, so children pick up the font even before anything is shown.
    for (TControl* Control : FControls)
        if (Control->ParentFont())
            Control->ParentFontChanged();
}

void TWinControl::PaintBackground(HDC DC) {
    RECT Client;
    GetClientRect(FHandle, &Client);
    FillRect(DC, &Client, ColorBrush(Color()));
}

LRESULT TWinControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(WParam));
        // Nonzero tells Windows that the background is erased.
        return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (TControl* Child = FromHandle(reinterpret_cast<HWND>(LParam)))
            return reinterpret_cast<LRESULT>(Child->CtlColor(reinterpret_cast<HDC>(WParam)));
        break;
    case WM_COMMAND:
        // Menu and accelerator commands carry no window in LParam and go on to the default
        // handling.
        if (LParam != 0) {
            if (TControl* Child = FromHandle(reinterpret_cast<HWND>(LParam))) {
                Child->CommandNotify(HIWORD(WParam));
                return 0;
            }
        }
        break;
    case WM_DRAWITEM: {
        auto* Item = reinterpret_cast<DRAWITEMSTRUCT*>(LParam);
        // For a menu item hwndItem holds a menu handle, not a window, so it must not reach
        // FromHandle.
        if (Item->CtlType != ODT_MENU)
            if (TControl* Child = FromHandle(Item->hwndItem))
                return Child->DrawItem(Item);
        break;
    }
    }
    return TControl::WndProc(Msg, WParam, LParam);
}
