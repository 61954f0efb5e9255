/*
 * Wraps the system's STATIC and BUTTON window classes as a label and a push button. Setters store
 * a field first and then, where a window exists, bring it into line; without a window the field
 * waits for CreateParams. Label changes that can alter the text's size end in AdjustBounds, which
 * measures with TextExtent and resizes. Clicks come in as notification codes, pass through
 * CommandNotify to Click and from there to OnClick. ReadProperty sends stored-form values through
 * the same setters and leaves names it does not know to TControl.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/ControlPaint.h"
#include "platform/vcl/Forms.h"

namespace {

TTextLayout DfmTextLayout(const TDfmValue& Value) {
    return DfmEnum<TTextLayout>(Value, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}});
}

// The STATIC style bits a label sets; the rest of the window's style is left alone when they change.
constexpr DWORD LabelStyleMask = SS_TYPEMASK | SS_CENTERIMAGE | SS_NOPREFIX;

} // namespace

// ---- TLabel

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {}

void TLabel::CreateParams(TCreateParams& Params) {
    TControl::CreateParams(Params);
    Params.WinClassName = "STATIC";
    Params.SystemClass = true;
    // SS_NOTIFY: the STATIC then answers hit tests, so it gets mouse messages and reports clicks.
    Params.Style |= SS_NOTIFY | TextStyle();
    Params.ExStyle |= TextExStyle();
}

// Chooses one STATIC type and then adds flags. Unwrapped right-aligned text, for example, gives
// SS_LEFTNOWORDWRAP here and WS_EX_RIGHT from TextExStyle, so the two results belong together and
// must be applied together.
DWORD TLabel::TextStyle() const {
    DWORD Style = 0;
    if (FWordWrap)
        Style = FAlignment == taCenter ? SS_CENTER : FAlignment == taRightJustify ? SS_RIGHT : SS_LEFT;
    else if (FAlignment == taCenter)
        // The one unwrapped centred STATIC: a single line, which also centres it vertically.
        Style = SS_CENTER | SS_CENTERIMAGE;
    else
        // Right alignment comes from WS_EX_RIGHT, which SS_LEFTNOWORDWRAP honours.
        Style = SS_LEFTNOWORDWRAP;
    // Wrapped text is left out because SS_CENTERIMAGE makes a STATIC draw on a single line, which
    // would undo the wrapping.
    if (FLayout == tlCenter && !FWordWrap)
        Style |= SS_CENTERIMAGE;
    if (!FShowAccelChar)
        Style |= SS_NOPREFIX;
    return Style;
}

// Wrapped text needs no extended style: SS_RIGHT from TextStyle already aligns it.
DWORD TLabel::TextExStyle() const {
    return !FWordWrap && FAlignment == taRightJustify ? WS_EX_RIGHT : 0;
}

// Brings an existing window into line with the fields. The refit at the end runs without a window
// too, since measuring needs none.
void TLabel::StyleChanged() {
    if (FHandle) {
        const auto Style = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE));
        // The old type must be cleared before the new one is set, because the types are numbers
        // and not separate bits: SS_CENTER (1) merged into SS_LEFTNOWORDWRAP (0xC) would give 0xD,
        // which is SS_OWNERDRAW. SS_NOTIFY lies outside the mask, so clicks keep coming.
        SetWindowLongA(FHandle, GWL_STYLE, static_cast<LONG>((Style & ~LabelStyleMask) | TextStyle()));
        const auto ExStyle = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_EXSTYLE));
        SetWindowLongA(FHandle, GWL_EXSTYLE, static_cast<LONG>((ExStyle & ~WS_EX_RIGHT) | TextExStyle()));
        Invalidate();
    }
    AdjustBounds();
}

// Switching off keeps the present size, as AdjustBounds then returns at once; switching on refits
// immediately unless the label is still loading.
void TLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    StyleChanged();
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    StyleChanged();
}

void TLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    StyleChanged();
}

// Neither the style bits nor the measured size depend on this, so a repaint is enough; CtlColor
// reads the field at the next drawing.
void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
    if (Value == FLayout)
        return;
    FLayout = Value;
    StyleChanged();
}

// Measures on a screen DC, so it works before the label has a window. The flags must stay in step
// with TextStyle, or the fitted box would not match what the STATIC draws.
SIZE TLabel::TextExtent(int WrapWidth) {
    // An empty text still measures one line, so that an empty label keeps its height.
    const Text Shown = Caption().empty() ? Text(" ") : Caption();
    HDC DC = GetDC(nullptr);
    if (!DC)
        throw EOutOfResources("Out of system resources");
    HGDIOBJ OldFont = SelectObject(DC, Font().Handle());
    // DT_CALCRECT draws nothing and writes the needed size back into this rectangle. With word
    // breaks the given width limits the lines and the height grows; without them the width grows
    // to the longest line.
    RECT Bounds{0, 0, WrapWidth, 0};
    // The flags the STATIC draws with for the same style.
    UINT Flags = DT_CALCRECT | DT_EXPANDTABS;
    if (FWordWrap)
        Flags |= DT_WORDBREAK;
    else if (TextStyle() & SS_CENTERIMAGE)
        Flags |= DT_SINGLELINE;
    if (!FShowAccelChar)
        Flags |= DT_NOPREFIX;
    DrawTextA(DC, Shown.c_str(), static_cast<int>(Shown.size()), &Bounds, Flags);
    // The label's font has to be out of the DC before the DC is released.
    SelectObject(DC, OldFont);
    ReleaseDC(nullptr, DC);
    return {Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || IsLoading())
        return;
    const SIZE Size = TextExtent(Width());
    // If the box is 100 wide and the text measures 60 by 13, an unwrapped label becomes 60 by 13,
    // while a wrapped one stays 100 wide and takes only the height.
    SetBounds(Left(), Top(), FWordWrap ? Width() : Size.cx, Size.cy);
}

void TLabel::CaptionChanged() {
    TControl::CaptionChanged();
    AdjustBounds();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

// Supplies the brush and text colours the STATIC paints with. The hollow brush is a stock object,
// so nobody has to delete it.
HBRUSH TLabel::CtlColor(HDC DC) {
    if (!FTransparent)
        return TControl::CtlColor(DC);
    // The parent's background first; the STATIC then fills with a hollow brush and draws the text over it.
    PaintParentBackground(this, DC);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(Font().Color()));
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// The second press of a double click arrives as STN_DBLCLK and is ignored here, so a double click
// runs Click once.
void TLabel::CommandNotify(WORD Code) {
    if (Code == STN_CLICKED)
        Click();
}

void TLabel::Click() {
    if (OnClick)
        OnClick(this);
}

// True means the name was handled here; for other names the base class's answer is passed on.
bool TLabel::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "AutoSize")
        SetAutoSize(DfmBoolean(Value));
    else if (Name == "Alignment")
        SetAlignment(DfmAlignment(Value));
    else if (Name == "WordWrap")
        SetWordWrap(DfmBoolean(Value));
    else if (Name == "ShowAccelChar")
        SetShowAccelChar(DfmBoolean(Value));
    else if (Name == "Transparent")
        SetTransparent(DfmBoolean(Value));
    else if (Name == "Layout")
        SetLayout(DfmTextLayout(Value));
    else if (Name == "OnClick")
        OnClick = Reader.ReadMethod(Value);
    else
        return TControl::ReadProperty(Name, Value, Reader);
    return true;
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TControl(AOwner) {}

void TButton::CreateParams(TCreateParams& Params) {
    TControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.SystemClass = true;
    Params.Style |= WS_TABSTOP | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

// BM_SETSTYLE changes the look of a live button, and its TRUE asks for a redraw at once.
void TButton::SetDefault(bool Value) {
    if (Value == FDefault)
        return;
    FDefault = Value;
    if (FHandle)
        SendMessageA(FHandle, BM_SETSTYLE, FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// OnClick runs before FModalResult is read, so a handler can still change the result, or set it to
// 0 to leave the form's result alone. A handler that throws also leaves it unset.
void TButton::Click() {
    if (OnClick)
        OnClick(this);
    if (FModalResult != 0)
        if (TCustomForm* Form = GetParentForm(this))
            Form->SetModalResult(FModalResult);
}

void TButton::CommandNotify(WORD Code) {
    if (Code == BN_CLICKED)
        Click();
}

// Returns true when the key was used up. A default button accepts Enter even with Focused false
// and cannot tell whether another button has the focus, so the order in which the caller asks the
// buttons decides which one is clicked.
bool TButton::DialogKey(WORD Key, bool Focused) {
    if (!Visible() || !Enabled())
        return false;
    if ((Key == VK_RETURN && (Focused || FDefault)) || (Key == VK_ESCAPE && FCancel)) {
        Click();
        return true;
    }
    return false;
}

bool TButton::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Default")
        SetDefault(DfmBoolean(Value));
    else if (Name == "Cancel")
        SetCancel(DfmBoolean(Value));
    else if (Name == "ModalResult")
        SetModalResult(static_cast<int>(DfmInteger(Value)));
    else if (Name == "OnClick")
        OnClick = Reader.ReadMethod(Value);
    else
        return TControl::ReadProperty(Name, Value, Reader);
    return true;
}

void RegisterStdControls() {
    RegisterComponentClass<TLabel>("TLabel");
    RegisterComponentClass<TButton>("TButton");
}
