// ExtCtrls: bevels, panels, images and the timer.
#pragma once

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/UtilWindow.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A frame or line drawn on its parent, in a STATIC window that takes no focus. The lowered frame is the
// STATIC's own etched frame; the other shapes are drawn by the system's DrawEdge. The window hides
// neither its parent's background nor the siblings inside its frame (WS_EX_TRANSPARENT).
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* AOwner);
    const char* ClassName() const override { return "TBevel"; }

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

    LRESULT DrawItem(DRAWITEMSTRUCT* Item) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    DWORD ShapeStyle() const;
    void ShapeChanged();

    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// A container with bevels round its edge and its caption centred; it never takes the focus. The bevels are
// drawn inside its client area, so its controls' positions count from its top-left corner.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }

    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CaptionChanged() override;
    // The bevels and the caption, over the background that WM_ERASEBKGND painted.
    virtual void Paint(HDC DC);

private:
    TPanelBevel FBevelOuter = bvRaised;
    TPanelBevel FBevelInner = bvNone;
    int FBevelWidth = 1;
};

// A picture (a bitmap from the program's resources) in a window of its own that takes no focus. Where the
// picture does not cover the box, the parent's colour shows.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    const char* ClassName() const override { return "TImage"; }

    TBitmap& Picture() { return FPicture; }
    // Loads the picture from the program's resources and draws it.
    void LoadPicture(const Text& ResourceName);
    // Fill the box (Stretch), keeping the picture's proportions (Proportional: with Stretch the largest
    // size that fits, larger or smaller; alone it only shrinks a picture that does not fit).
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    // Centred in the box rather than at its top-left corner.
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    // The picture's colour at its bottom-left corner is not drawn, and nothing is drawn beside the picture:
    // the parent's background shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    // Where the picture is drawn within the box, in client coordinates.
    RECT DestRect() const;

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    virtual void Paint(HDC DC);

private:
    void DrawTransparent(HDC DC, const RECT& Dest, HDC Source);

    TBitmap FPicture;
    bool FStretch = false;
    bool FProportional = false;
    bool FCenter = false;
    bool FTransparent = false;
};

// Runs OnTimer every Interval milliseconds while Enabled, through a window timer on a hidden window of its
// own. Any change of Enabled, Interval or OnTimer stops the running timer and starts it again when all
// three allow it; Windows refusing a timer raises EOutOfResources. Errors OnTimer raises go to the
// application's error handler and the timer goes on.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    // Stops the timer and destroys its window: no tick runs after this.
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    // One tick.
    virtual void Timer();

private:
    void UpdateTimer();

    std::unique_ptr<TUtilWindow> FWindow;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
};

// Makes TBevel, TPanel, TImage and TTimer known to the stored-form reader.
void RegisterExtControls();
