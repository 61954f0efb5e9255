// StdCtrls: the standard leaf controls: the label (a STATIC window) and the push button (a BUTTON window).
#pragma once

#include "platform/vcl/Controls.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Text on its parent, in a STATIC window so that other programs and screen readers can read it. It takes no
// focus. With AutoSize on it fits its size to its text whenever the text, font or drawing settings change
// (the left edge stays; with WordWrap on only the height follows); while it is being read from a stored
// form the fitting waits for Loaded, so that the final font is the one measured.
// Open for subclasses: the STATIC sends mouse messages (SS_NOTIFY), CreateParams and WndProc are hooks, and
// a click runs Click.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // An unwrapped centred text is drawn as one line, which a STATIC also centres vertically in a box taller
    // than the line.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // "&" is not drawn and underlines the next character; "&&" draws one "&".
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // Off: the label fills its rectangle with its colour behind the text. On: its parent's background
    // shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // tlCenter centres a single line vertically (a STATIC cannot centre wrapped text); tlBottom is kept
    // but drawn as tlTop, which no STATIC style draws.
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);

    // The size the text needs in the label's font and settings; WrapWidth is used with WordWrap on.
    SIZE TextExtent(int WrapWidth);

    TNotifyEvent OnClick;
    virtual void Click();

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    void Loaded() override;
    HBRUSH CtlColor(HDC DC) override;
    void CommandNotify(WORD Code) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CaptionChanged() override;
    void FontChanged() override;
    // Fits the size to the text when AutoSize is on.
    virtual void AdjustBounds();
    // The STATIC style and extended style for the current drawing settings.
    DWORD TextStyle() const;
    DWORD TextExStyle() const;

private:
    void StyleChanged();

    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    TTextLayout FLayout = tlTop;
};

// A push button in a BUTTON window: the one leaf control that takes the focus. A click (mouse, Space, or
// Enter and Escape passed on by the form through DialogKey) runs OnClick and then, for a non-zero
// ModalResult, sets that result on the button's form.
class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner);
    const char* ClassName() const override { return "TButton"; }

    // Drawn as the default push button; Enter clicks it when no button has the focus.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    // Escape clicks it.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    TNotifyEvent OnClick;
    virtual void Click();

    bool CanTabFocus() const override { return true; }
    bool DialogKey(WORD Key, bool Focused) override;
    void CommandNotify(WORD Code) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

// Makes TLabel and TButton known to the stored-form reader.
void RegisterStdControls();
