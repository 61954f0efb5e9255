// TacURLLabel: a label that shows a web address as a link and opens it in the user's browser when clicked.
#pragma once

#include "platform/vcl/StdCtrls.h"

// What the address is: a web address is the only kind there is here.
enum TacURLKind { ukWWW };

// The look while the mouse is over the label (or pressed on it): the label's font in another colour and
// style.
class TacURLFont : public TPersistent {
public:
    TacURLFont(bool Used, TColor Color, TFontStyles Style) : Used(Used), Color(Color), Style(Style) {}
    const char* ClassName() const override { return "TacURLFont"; }
    bool Used;
    TColor Color;
    TFontStyles Style;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
};

class TacURLLabel : public TLabel {
public:
    explicit TacURLLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TacURLLabel"; }

    // Opened on a click; the caption when empty.
    Text URL;
    TacURLKind Kind = ukWWW;
    // Opens the address in a new window of the browser registered for ".html" documents.
    bool URLInNewWindow = true;
    TacURLFont FontHover{true, clRed, fsUnderline};
    TacURLFont FontClick{false, clRed, fsUnderline};

    bool Hovering() const { return FHovering; }
    // Opens the address; failures are not reported.
    void OpenURL();

    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    HBRUSH CtlColor(HDC DC) override;
    void CommandNotify(WORD Code) override;
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

private:
    void SetHovering(bool Value);
    TFont FShownFont; // the font drawn while hovering
    bool FHovering = false;
    bool FPressed = false;
};

// The program that the registry names in the open command for ".html" documents; empty when none.
Text RegisteredBrowser();
