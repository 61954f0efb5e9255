/*
 * Implements three controls that draw through window messages (a bevel, a panel and an image) and
 * a timer that ticks through one. ReadProperty turns a stored name and value into a call of the
 * setter that code would use, so loading gets the same redraws, and it passes names a class does
 * not know to its base. The appearance setters return early on an unchanged value, then store the
 * new one and invalidate; the drawing itself comes later, when Windows asks for it.
 * RegisterExtControls has to run before a stored form that names these classes is read.
 */
#include "platform/vcl/ExtCtrls.h"

#include <climits>

#include "platform/Seams.h"
#include "platform/vcl/ControlPaint.h"

namespace {

// An identifier outside the table raises EReadError from DfmEnum, so a misspelt shape stops the
// reading instead of falling back to a default.
TBevelShape DfmBevelShape(const TDfmValue& Value) {
    return DfmEnum<TBevelShape>(Value, {{"bsBox", bsBox},
                                        {"bsFrame", bsFrame},
                                        {"bsTopLine", bsTopLine},
                                        {"bsBottomLine", bsBottomLine},
                                        {"bsLeftLine", bsLeftLine},
                                        {"bsRightLine", bsRightLine},
                                        {"bsSpacer", bsSpacer}});
}

TBevelStyle DfmBevelStyle(const TDfmValue& Value) {
    return DfmEnum<TBevelStyle>(Value, {{"bsLowered", bsLowered}, {"bsRaised", bsRaised}});
}

TPanelBevel DfmPanelBevel(const TDfmValue& Value) {
    return DfmEnum<TPanelBevel>(
        Value, {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}});
}

// The range is tested on the 64-bit number before it is narrowed: with Max at INT_MAX, 4294967297
// is refused rather than turning into 1. Max itself must fit an int.
int DfmNonNegative(const TDfmValue& Value, std::int64_t Max) {
    const std::int64_t Number = DfmInteger(Value);
    if (Number < 0 || Number > Max)
        throw EReadError("Invalid property value");
    return static_cast<int>(Number);
}

// One ring of a panel's bevel, one pixel wide; Bounds shrinks past it.
void DrawPanelBevel(HDC DC, RECT& Bounds, TPanelBevel Bevel, int Width) {
    // bvNone takes up no room, whereas bvSpace draws nothing but still shrinks Bounds by Width
    // pixels on each side.
    if (Bevel == bvNone)
        return;
    for (int I = 0; I < Width; ++I) {
        // Sunken: shadow at the top and left, highlight at the bottom and right; raised the other way.
        if (Bevel == bvLowered)
            DrawEdge(DC, &Bounds, BDR_SUNKENOUTER, BF_RECT);
        else if (Bevel == bvRaised)
            DrawEdge(DC, &Bounds, BDR_RAISEDINNER, BF_RECT);
        // DrawEdge leaves Bounds alone without BF_ADJUST, so the shrinking is done here, for blank
        // rings too: 100 by 40 with a Width of 2 leaves 96 by 36.
        InflateRect(&Bounds, -1, -1);
    }
}

// A memory DC with one bitmap selected into it, given back in any case.
class TMemoryDC {
public:
    // The bitmap stays the caller's. It must not be selected into another DC meanwhile, as GDI
    // allows a bitmap in one DC at a time.
    TMemoryDC(HDC Like, HBITMAP Bitmap) : FDC(CreateCompatibleDC(Like)) {
        if (!FDC)
            throw EOutOfResources("Out of system resources");
        FOld = SelectObject(FDC, Bitmap);
    }
    ~TMemoryDC() {
        // The old bitmap goes back first, so that the caller's bitmap is out of the DC and can be
        // deleted afterwards.
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    // A copy would delete the same DC a second time.
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    operator HDC() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

// Puts a DC's state back at the end of a scope.
class TSavedDC {
public:
    // SaveDC covers the clip region, colours, modes and selected objects. Restoring by the saved
    // level number lets these scopes nest.
    explicit TSavedDC(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
    ~TSavedDC() { RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// The colour of the parent, which shows where a control draws nothing of its own.
TColor ParentColorOf(TControl* Control) {
    // A control without a parent falls back on its own colour.
    return Control->Parent() ? Control->Parent()->Color() : Control->Color();
}

} // namespace

// ---- TBevel

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::CreateParams(TCreateParams& Params) {
    // The base fills Params first, because the styles below are added to its bits.
    TControl::CreateParams(Params);
    Params.WinClassName = "STATIC";
    Params.SystemClass = true;
    Params.Style |= ShapeStyle();
    // Siblings below it in the z-order stay visible inside the frame, and the parent paints there.
    Params.ExStyle |= WS_EX_TRANSPARENT;
}

// SS_ETCHEDFRAME and SS_OWNERDRAW are two values of one type field, not independent flags, so
// exactly one of them is returned. With SS_OWNERDRAW the STATIC draws nothing and asks for
// DrawItem through WM_DRAWITEM.
DWORD TBevel::ShapeStyle() const {
    return FShape == bsFrame && FStyle == bsLowered ? SS_ETCHEDFRAME : SS_OWNERDRAW;
}

// Brings an existing window into line with FShape and FStyle. Before there is a window nothing
// needs doing, since CreateParams reads both fields.
void TBevel::ShapeChanged() {
    if (!FHandle)
        return;
    const auto Style = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE));
    // The old type is cleared before the new one goes in, since two type values ORed together make
    // a third: 0x0D (owner-drawn) with 0x12 (etched) would give 0x1F.
    SetWindowLongA(FHandle, GWL_STYLE, static_cast<LONG>((Style & ~SS_TYPEMASK) | ShapeStyle()));
    if (Parent() && Parent()->HandleAllocated()) {
        // The old shape's lines lie on the parent's background.
        RECT Bounds{Left(), Top(), Left() + Width(), Top() + Height()};
        // TRUE has the parent erase its background there; the bevel's own window lays none down.
        InvalidateRect(Parent()->Handle(), &Bounds, TRUE);
    }
    Invalidate();
}

void TBevel::SetShape(TBevelShape Value) {
    if (Value == FShape)
        return;
    FShape = Value;
    ShapeChanged();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (Value == FStyle)
        return;
    FStyle = Value;
    ShapeChanged();
}

LRESULT TBevel::DrawItem(DRAWITEMSTRUCT* Item) {
    // The lowered frame is the STATIC's own; these are the rest. A line or frame is two rings: lowered,
    // shadow outside and highlight inside; raised, the other way round. A box is the outer ring alone.
    UINT Sides = BF_RECT;
    switch (FShape) {
    case bsBox:
    case bsFrame:
        break;
    case bsTopLine:
        Sides = BF_TOP;
        break;
    case bsBottomLine:
        Sides = BF_BOTTOM;
        break;
    case bsLeftLine:
        Sides = BF_LEFT;
        break;
    case bsRightLine:
        Sides = BF_RIGHT;
        break;
    // A spacer only takes up room in the layout, so the request counts as handled with nothing
    // drawn.
    case bsSpacer:
        return TRUE;
    }
    RECT Bounds = Item->rcItem;
    const bool Lowered = FStyle == bsLowered;
    // BF_ADJUST moves Bounds in past the edge just drawn, so the second ring lands one pixel
    // further inside: a lowered top line has its shadow at y 0 and its highlight at y 1.
    DrawEdge(Item->hDC, &Bounds, Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, Sides | BF_ADJUST);
    if (FShape != bsBox)
        DrawEdge(Item->hDC, &Bounds, Lowered ? BDR_RAISEDINNER : BDR_SUNKENOUTER, Sides);
    return TRUE;
}

bool TBevel::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Shape")
        SetShape(DfmBevelShape(Value));
    else if (Name == "Style")
        SetStyle(DfmBevelStyle(Value));
    else
        return TControl::ReadProperty(Name, Value, Reader);
    return true;
}

// ---- TPanel

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::CreateParams(TCreateParams& Params) {
    // ClassStyle is assigned below, not ORed, so class styles set by the base do not survive.
    TWinControl::CreateParams(Params);
    // The bevels follow the edges: the whole panel is drawn again when its size changes.
    Params.ClassStyle = CS_HREDRAW | CS_VREDRAW;
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
    if (Value == FBevelOuter)
        return;
    FBevelOuter = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel Value) {
    if (Value == FBevelInner)
        return;
    FBevelInner = Value;
    Invalidate();
}

// Code gets EInvalidOperation for a width under 1; ReadProperty tests the number beforehand, so a
// stored form gets EReadError instead.
void TPanel::SetBevelWidth(int Value) {
    if (Value < 1)
        throw EInvalidOperation("BevelWidth must be at least 1");
    if (Value == FBevelWidth)
        return;
    FBevelWidth = Value;
    Invalidate();
}

// The caption is drawn by Paint and not by the system, so new text shows only after a redraw.
void TPanel::CaptionChanged() {
    TWinControl::CaptionChanged();
    Invalidate();
}

// Works inwards on one rectangle: each bevel leaves Bounds as the area inside it, and the caption
// is centred in what remains. Two visible bevels of width 2 on a client area of 185 by 41 leave
// 177 by 33 for the text.
void TPanel::Paint(HDC DC) {
    RECT Bounds;
    GetClientRect(FHandle, &Bounds);
    DrawPanelBevel(DC, Bounds, FBevelOuter, FBevelWidth);
    DrawPanelBevel(DC, Bounds, FBevelInner, FBevelWidth);
    if (Caption().empty())
        return;
    // Font, mode and colour are put back at the end, since under WM_PRINTCLIENT the DC belongs to
    // the sender of the message.
    HGDIOBJ OldFont = SelectObject(DC, Font().Handle());
    const int OldMode = SetBkMode(DC, TRANSPARENT);
    const COLORREF OldColor = SetTextColor(DC, ColorToRGB(Font().Color()));
    DrawTextA(DC, Caption().c_str(), static_cast<int>(Caption().size()), &Bounds,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
    SetTextColor(DC, OldColor);
    SetBkMode(DC, OldMode);
    SelectObject(DC, OldFont);
}

LRESULT TPanel::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_PAINT: {
        PAINTSTRUCT PS;
        HDC DC = BeginPaint(FHandle, &PS);
        Paint(DC);
        EndPaint(FHandle, &PS);
        return 0;
    }
    case WM_PRINTCLIENT: {
        // No WM_ERASEBKGND precedes this message as it does in BeginPaint, so the background is
        // painted here when the sender asks for it.
        auto DC = reinterpret_cast<HDC>(WParam);
        if (LParam & PRF_ERASEBKGND)
            PaintBackground(DC);
        Paint(DC);
        return 0;
    }
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

bool TPanel::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "BevelOuter")
        SetBevelOuter(DfmPanelBevel(Value));
    else if (Name == "BevelInner")
        SetBevelInner(DfmPanelBevel(Value));
    else if (Name == "BevelWidth") {
        // Zero passes DfmNonNegative but breaks the setter's rule, hence the second test.
        const int Width = DfmNonNegative(Value, INT_MAX);
        if (Width < 1)
            throw EReadError("Invalid property value");
        SetBevelWidth(Width);
    } else
        return TWinControl::ReadProperty(Name, Value, Reader);
    return true;
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::CreateParams(TCreateParams& Params) {
    TControl::CreateParams(Params);
    // Where the picture lies depends on the box's size.
    Params.ClassStyle = CS_HREDRAW | CS_VREDRAW;
}

void TImage::LoadPicture(const Text& ResourceName) {
    FPicture.LoadFromResourceName(ResourceName);
    Invalidate();
}

void TImage::SetStretch(bool Value) {
    if (Value == FStretch)
        return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetProportional(bool Value) {
    if (Value == FProportional)
        return;
    FProportional = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value) {
    if (Value == FCenter)
        return;
    FCenter = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value) {
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

// Scales first and places afterwards. The sides are held in 64 bits so that their products cannot
// overflow an int.
RECT TImage::DestRect() const {
    const std::int64_t BoxWidth = Width(), BoxHeight = Height();
    std::int64_t PictureWidth = FPicture.Width(), PictureHeight = FPicture.Height();
    const bool TooLarge = PictureWidth > BoxWidth || PictureHeight > BoxHeight;
    // Pictures with an empty side skip the scaling, which also keeps the divisions below from
    // dividing by zero.
    if (PictureWidth > 0 && PictureHeight > 0 && (FStretch || (FProportional && TooLarge))) {
        if (!FProportional) {
            PictureWidth = BoxWidth;
            PictureHeight = BoxHeight;
        } else if (BoxWidth * PictureHeight <= BoxHeight * PictureWidth) {
            // The box's width limits the scale.
            PictureHeight = BoxWidth * PictureHeight / PictureWidth;
            // Set after the height, whose formula still needs the picture's own width. A picture
            // of 200 by 100 in a box of 105 by 105 becomes 105 by 52.
            PictureWidth = BoxWidth;
        } else {
            // Here the width comes first, while PictureHeight is still the original: 100 by 200 in
            // the same box becomes 52 by 105.
            PictureWidth = BoxHeight * PictureWidth / PictureHeight;
            PictureHeight = BoxHeight;
        }
    }
    // Centring an unscaled picture that is too large gives a negative offset, which crops both
    // sides evenly: a width of 205 in a box of 105 starts at -50.
    std::int64_t X = 0, Y = 0;
    if (FCenter) {
        X = (BoxWidth - PictureWidth) / 2;
        Y = (BoxHeight - PictureHeight) / 2;
    }
    return {static_cast<LONG>(X), static_cast<LONG>(Y), static_cast<LONG>(X + PictureWidth),
            static_cast<LONG>(Y + PictureHeight)};
}

void TImage::Paint(HDC DC) {
    // Undoes the changes to the DC on every way out, including the exceptions raised when a GDI
    // object cannot be created.
    const TSavedDC Saved(DC);
    RECT Box;
    GetClientRect(FHandle, &Box);
    const RECT Dest = DestRect();
    if (FTransparent) {
        PaintParentBackground(this, DC);
    } else {
        // Beside the picture only, so that it does not flicker.
        const TSavedDC Clip(DC);
        // The exclusion ends with this inner scope, so the picture can then be drawn into the area
        // it shut out.
        if (!FPicture.Empty())
            ExcludeClipRect(DC, Dest.left, Dest.top, Dest.right, Dest.bottom);
        FillRect(DC, &Box, ColorBrush(ParentColorOf(this)));
    }
    if (FPicture.Empty())
        return;
    const TMemoryDC Source(DC, FPicture.Handle());
    if (FTransparent) {
        DrawTransparent(DC, Dest, Source);
        return;
    }
    SetStretchBltMode(DC, HALFTONE);
    // Windows wants the brush origin set again after HALFTONE is chosen, or brush patterns may be
    // misaligned.
    SetBrushOrgEx(DC, 0, 0, nullptr);
    StretchBlt(DC, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top, Source, 0, 0,
               FPicture.Width(), FPicture.Height(), SRCCOPY);
}

// Expects a picture that is not empty and is already selected into Source. The changes made to DC
// are left for Paint's TSavedDC to undo.
void TImage::DrawTransparent(HDC DC, const RECT& Dest, HDC Source) {
    const int Width = FPicture.Width(), Height = FPicture.Height();
    const int DestWidth = Dest.right - Dest.left, DestHeight = Dest.bottom - Dest.top;
    // Mask: white where the picture has its transparent colour, black elsewhere.
    HBITMAP Mask = CreateBitmap(Width, Height, 1, 1, nullptr);
    if (!Mask)
        throw EOutOfResources("Out of system resources");
    // Deletes the mask on every exit, also when the memory DC below cannot be created.
    struct TDeleteMask {
        HBITMAP Mask;
        ~TDeleteMask() { DeleteObject(Mask); }
    } DeleteMask{Mask};
    // Declared after DeleteMask, so it is destroyed first and the mask is out of its DC when it is
    // deleted.
    const TMemoryDC MaskDC(DC, Mask);
    // A blit from colour to monochrome turns pixels of the source's background colour white and
    // the rest black, so the corner pixel's colour becomes the background for this one blit.
    const COLORREF OldSourceBack = SetBkColor(Source, GetPixel(Source, 0, Height - 1));
    BitBlt(MaskDC, 0, 0, Width, Height, Source, 0, 0, SRCCOPY);
    SetBkColor(Source, OldSourceBack);

    // Destination XOR picture, cleared where the picture is opaque, XOR picture again: the background stays
    // where the mask is white and the picture lands where it is black.
    SetBkColor(DC, RGB(255, 255, 255));
    // In the blit from monochrome to colour, white mask bits take the background colour and black
    // ones the text colour, so SRCAND keeps the destination under white and clears it under black.
    SetTextColor(DC, RGB(0, 0, 0));
    SetStretchBltMode(DC, HALFTONE);
    SetBrushOrgEx(DC, 0, 0, nullptr);
    // For a background byte F0 and a picture byte 3C this gives CC. Under a white mask the last
    // blit turns CC back into F0; under a black one it turns 00 into 3C.
    StretchBlt(DC, Dest.left, Dest.top, DestWidth, DestHeight, Source, 0, 0, Width, Height, SRCINVERT);
    // The mask has to stay pure black and white. HALFTONE would blend its edges into greys, and
    // SRCAND would then keep only some bits of the destination.
    SetStretchBltMode(DC, COLORONCOLOR);
    StretchBlt(DC, Dest.left, Dest.top, DestWidth, DestHeight, MaskDC, 0, 0, Width, Height, SRCAND);
    SetStretchBltMode(DC, HALFTONE);
    SetBrushOrgEx(DC, 0, 0, nullptr);
    StretchBlt(DC, Dest.left, Dest.top, DestWidth, DestHeight, Source, 0, 0, Width, Height, SRCINVERT);
}

LRESULT TImage::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_ERASEBKGND:
        // Paint covers the whole box.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT PS;
        HDC DC = BeginPaint(FHandle, &PS);
        // EndPaint even when painting fails, or the window would be painted again and again.
        try {
            Paint(DC);
        } catch (...) {
            EndPaint(FHandle, &PS);
            throw;
        }
        EndPaint(FHandle, &PS);
        return 0;
    }
    case WM_PRINTCLIENT:
        // PRF_ERASEBKGND is not looked at, because Paint lays down the background itself.
        Paint(reinterpret_cast<HDC>(WParam));
        return 0;
    }
    return TControl::WndProc(Msg, WParam, LParam);
}

bool TImage::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    // A test for the prefix: the eight characters of "Picture." are cut off, so "Picture.Data"
    // reaches FPicture as "Data".
    if (Name.rfind("Picture.", 0) == 0) {
        const bool Known = FPicture.ReadProperty(Name.substr(8), Value, Reader);
        Invalidate();
        return Known;
    }
    if (Name == "Stretch")
        SetStretch(DfmBoolean(Value));
    else if (Name == "Proportional")
        SetProportional(DfmBoolean(Value));
    else if (Name == "Center")
        SetCenter(DfmBoolean(Value));
    else if (Name == "Transparent")
        SetTransparent(DfmBoolean(Value));
    else
        return TControl::ReadProperty(Name, Value, Reader);
    return true;
}

// ---- TTimer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    // The handler captures this, so the window must not outlive the timer. It takes only WM_TIMER
    // with the id 1 that UpdateTimer uses.
    FWindow = std::make_unique<TUtilWindow>(this, [this](UINT Msg, WPARAM WParam, LPARAM, LRESULT& Result) {
        if (Msg != WM_TIMER || WParam != 1)
            return false;
        Timer();
        Result = 0;
        return true;
    });
}

TTimer::~TTimer() {
    // With FEnabled false, UpdateTimer just kills the timer and cannot reach its throw, which must
    // not happen in a destructor.
    FEnabled = false;
    UpdateTimer();
    // Members are destroyed in reverse order of declaration, which would leave the window standing
    // after FOnTimer has gone, so it is closed here first.
    FWindow.reset();
}

// Stops the timer and starts it afresh if interval, flag and handler allow, so a change begins a
// full new interval: set to 2000 after 700 ms have passed, the next tick is due 2000 ms from now,
// not 1300.
void TTimer::UpdateTimer() {
    KillTimer(FWindow->Handle(), 1);
    if (FInterval != 0 && FEnabled && FOnTimer)
        if (Seams.SetTimer(FWindow->Handle(), 1, FInterval, nullptr) == 0)
            throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

// Unlike the other setters this has no test for an equal value, so assigning the same handler
// again also restarts the interval.
void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::Timer() {
    if (FOnTimer)
        FOnTimer(this);
}

// Each setter takes effect at once: the timer starts as soon as a handler has been read and the
// values so far allow it, and a later Interval restarts it.
bool TTimer::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Enabled")
        SetEnabled(DfmBoolean(Value));
    else if (Name == "Interval")
        SetInterval(static_cast<unsigned>(DfmNonNegative(Value, INT_MAX)));
    else if (Name == "OnTimer")
        SetOnTimer(Reader.ReadMethod(Value));
    else
        return TComponent::ReadProperty(Name, Value, Reader);
    return true;
}

// The names equal what ClassName returns for each class.
void RegisterExtControls() {
    RegisterComponentClass<TBevel>("TBevel");
    RegisterComponentClass<TPanel>("TPanel");
    RegisterComponentClass<TImage>("TImage");
    RegisterComponentClass<TTimer>("TTimer");
}
