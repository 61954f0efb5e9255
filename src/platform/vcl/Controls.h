// Controls: the base of every windowed control (TControl), containers (TWinControl), cursors and the
// guard that keeps C++ errors from crossing a window procedure.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

// The application's error handler (set by Forms); every window procedure of the layer hands it what it
// catches, so an error never unwinds through Windows.
extern void (*ApplicationHandleException)(TObject* Sender);

template <class TFunc> LRESULT GuardedCall(TObject* Sender, LRESULT OnError, TFunc&& Func) {
    try {
        return Func();
    } catch (...) {
        ApplicationHandleException(Sender);
        return OnError;
    }
}

// Cursors: the system's ones, and those a module registers under an identifier of its own.
using TCursor = int;
constexpr TCursor crDefault = 0;
void RegisterCursor(TCursor Cursor, const char* Ident, HCURSOR Handle);
HCURSOR CursorHandle(TCursor Cursor);
TCursor DfmCursor(const TDfmValue& Value);

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
TAlignment DfmAlignment(const TDfmValue& Value);

struct TCreateParams {
    Text WinClassName;        // our own class (registered on first use) or a system one
    bool SystemClass = false; // a Windows class such as STATIC or BUTTON, subclassed after creation
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    HMENU Menu = nullptr; // a child's control id
    Text Caption;
    UINT ClassStyle = 0;
    HCURSOR ClassCursor = nullptr;
};

class TWinControl;

// A control with a window of its own. Its window is made when it is first needed: when its handle is
// asked for, or when its parent's window is made.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    const Text& Caption() const { return FCaption; }
    // Compares first: an equal text changes, repaints and re-fits nothing.
    void SetCaption(const Text& Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    TFont& Font() { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }

    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Every object's window procedure; what it does not handle goes to DefaultHandler.
    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // What the window's messages go through first: WndProc, unless a component has put itself in front
    // (it then keeps the previous value and calls it for what it does not take).
    std::function<LRESULT(UINT Msg, WPARAM WParam, LPARAM LParam)> WindowProc;
    LRESULT DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam);
    void Invalidate();

    // The object behind one of the layer's windows, or null.
    static TControl* FromHandle(HWND Wnd);

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    void SetParentComponent(TComponent* AParent) override;

    // For the parent's WM_CTLCOLOR*: text and background colours of this control; the brush to fill with.
    virtual HBRUSH CtlColor(HDC DC);
    // A notification the parent received for this control (WM_COMMAND's code, WM_NOTIFY).
    virtual void CommandNotify(WORD Code);
    virtual LRESULT DrawItem(DRAWITEMSTRUCT* Item);

    // Whether it takes the keyboard focus by Tab and by a click.
    virtual bool CanTabFocus() const { return false; }
    // Enter or Escape pressed on its form (Focused: while this control has the focus); true when used.
    virtual bool DialogKey(WORD Key, bool Focused);

protected:
    virtual void CreateParams(TCreateParams& Params);
    // After the window exists: fonts and whatever the window needs to show the control's state.
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void CaptionChanged();
    virtual void VisibleChanged();
    virtual void FontChanged();
    // The font changed its parent passes on to controls that follow it.
    virtual void ParentFontChanged();
    void ParentColorChanged();

    // Moves and sizes the window, when there is one, to the stored bounds.
    void UpdateBounds();

    HWND FHandle = nullptr;

private:
    static LRESULT CALLBACK StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void CreateHandle();
    void FreeHandle();
    friend class TWinControl;

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    Text FCaption;
    bool FVisible = true;
    bool FEnabled = true;
    TFont FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TCursor FCursor = crDefault;
    WNDPROC FDefWndProc = nullptr;
};

// A control that holds others: it makes their windows after its own, and passes them what Windows tells
// the parent about them (colours, commands, owner drawing).
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls[Index]; }

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void FontChanged() override;
    // Its own client area's background.
    virtual void PaintBackground(HDC DC);

private:
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    friend class TControl;

    std::vector<TControl*> FControls;
};

// The form a control lies on (itself for a form), or null. Both live with the forms.
class TCustomForm;
TCustomForm* GetParentForm(TControl* Control);
// The control's window took the keyboard focus.
void FocusedControlChanged(TControl* Control);
