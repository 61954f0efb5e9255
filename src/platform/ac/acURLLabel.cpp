/*
 * Shows an address as a link: WndProc turns the mouse messages into a hover state and a press
 * state, and a button released inside the label after a press there opens the address and then
 * runs the click handler. SetHovering hands the control the matching font, while CtlColor supplies
 * the colour, so both depend on FHovering. OpenURL gives the address either to the browser found
 * in the registry or to the shell itself.
 */
#include "platform/ac/acURLLabel.h"

#include "platform/Seams.h"
#include "platform/ac/acModule.h"

namespace {

// Reads the key's default value. A missing key, a value too long for the buffer and a value that
// is not a string all give an empty text; REG_EXPAND_SZ comes back with its variables unexpanded.
Text ReadClassesValue(const Text& KeyPath) {
    HKEY Key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, KeyPath.c_str(), 0, KEY_QUERY_VALUE, &Key) != ERROR_SUCCESS)
        return {};
    char Buffer[MAX_PATH * 2] = {};
    // The last byte is held back and stays zero, because the registry may store a string without
    // its terminator.
    DWORD Size = sizeof Buffer - 1;
    DWORD Type = 0;
    const LONG Result =
        RegQueryValueExA(Key, nullptr, nullptr, &Type, reinterpret_cast<BYTE*>(Buffer), &Size);
    RegCloseKey(Key);
    if (Result != ERROR_SUCCESS || (Type != REG_SZ && Type != REG_EXPAND_SZ))
        return {};
    return Buffer;
}

// The program of a command line: the quoted first part, or everything up to the first blank.
Text ProgramOfCommand(const Text& Command) {
    const auto Start = Command.find_first_not_of(' ');
    if (Start == Text::npos)
        return {};
    if (Command[Start] == '"') {
        // For example, "C:\b\x.exe" -u %1 gives C:\b\x.exe; without a closing quote the whole rest
        // is taken.
        const auto End = Command.find('"', Start + 1);
        return End == Text::npos ? Command.substr(Start + 1) : Command.substr(Start + 1, End - Start - 1);
    }
    const auto End = Command.find(' ', Start);
    return Command.substr(Start, End == Text::npos ? Text::npos : End - Start);
}

// One argument for the browser: quoted when it holds a blank (an address never holds a quote).
Text AsArgument(const Text& Address) {
    return Address.find_first_of(" \t") == Text::npos ? Address : "\"" + Address + "\"";
}

} // namespace

// Takes two lookups: the default value of ".html" names a document class, and that class's open
// command names the program.
Text RegisteredBrowser() {
    const Text DocumentClass = ReadClassesValue(".html");
    if (DocumentClass.empty())
        return {};
    return ProgramOfCommand(ReadClassesValue(DocumentClass + "\\shell\\open\\command"));
}

bool TacURLFont::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Used") {
        Used = DfmBoolean(Value);
    } else if (Name == "Color") {
        Color = DfmColor(Value);
    } else if (Name == "Style") {
        // A temporary font parses the style set, so it is read just as a font's own style is.
        TFont Probe;
        TDfmValue Styles = Value;
        if (!Probe.ReadProperty("Style", Styles, Reader))
            return false;
        Style = Probe.Style();
    } else {
        return TPersistent::ReadProperty(Name, Value, Reader);
    }
    return true;
}

TacURLLabel::TacURLLabel(TComponent* AOwner) : TLabel(AOwner) {
    // Set before any stored settings are read, so those are applied over these defaults.
    SetCursor(crLinkSelect);
    Font().SetColor(clBlue);
    Font().SetStyle(fsUnderline);
}

void TacURLLabel::SetHovering(bool Value) {
    if (Value == FHovering || !FontHover.Used)
        return;
    FHovering = Value;
    if (FHovering) {
        // Copied afresh at each entry, so later changes to the label's own font carry over; only
        // colour and style differ. The control does not own a font it is sent, so the copy is a
        // member that outlives this call.
        FShownFont.Assign(Font());
        FShownFont.SetColor(FontHover.Color);
        FShownFont.SetStyle(FontHover.Style);
    }
    if (HandleAllocated())
        SendMessageA(FHandle, WM_SETFONT,
                     reinterpret_cast<WPARAM>(FHovering ? FShownFont.Handle() : Font().Handle()), TRUE);
    Invalidate();
}

HBRUSH TacURLLabel::CtlColor(HDC DC) {
    // The base call comes first, so that the hover colour replaces any text colour it sets.
    HBRUSH Brush = TLabel::CtlColor(DC);
    if (FHovering)
        SetTextColor(DC, ColorToRGB(FShownFont.Color()));
    return Brush;
}

void TacURLLabel::CommandNotify(WORD) {
    // The STATIC reports a click when the button goes down; the link opens when it comes up.
}

LRESULT TacURLLabel::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_MOUSEMOVE:
        if (!FHovering) {
            // Windows sends WM_MOUSELEAVE only on request and once per request, so each entry asks
            // again.
            TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, FHandle, 0};
            TrackMouseEvent(&Track);
            SetHovering(true);
        }
        break;
    case WM_MOUSELEAVE:
        SetHovering(false);
        // Leaving cancels the press: coming back and releasing the button opens nothing.
        FPressed = false;
        break;
    case WM_LBUTTONDOWN:
        FPressed = true;
        break;
    case WM_LBUTTONUP:
        if (FPressed) {
            FPressed = false;
            // The coordinates are signed: 0xFFFF must become -1, not 65535, for the test against
            // the client area.
            POINT At = {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            RECT Client;
            GetClientRect(FHandle, &Client);
            if (PtInRect(&Client, At)) {
                OpenURL();
                Click();
            }
        }
        break;
    }
    return TLabel::WndProc(Msg, WParam, LParam);
}

void TacURLLabel::OpenURL() {
    const Text Address = URL.empty() ? Caption() : URL;
    if (Address.empty())
        return;
    if (URLInNewWindow) {
        const Text Browser = RegisteredBrowser();
        if (!Browser.empty()) {
            Seams.ShellExecuteA(nullptr, "open", Browser.c_str(), AsArgument(Address).c_str(), nullptr,
                                SW_SHOWNORMAL);
            return;
        }
    }
    Seams.ShellExecuteA(nullptr, "open", Address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool TacURLLabel::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "URL") {
        URL = DfmString(Value);
    } else if (Name == "Kind") {
        Kind = DfmEnum<TacURLKind>(Value, {{"ukWWW", ukWWW}});
    } else if (Name == "URLInNewWindow") {
        URLInNewWindow = DfmBoolean(Value);
    } else if (Name.rfind("FontHover.", 0) == 0) {
        // The prefix has 10 characters, so "FontHover.Color" reaches the font as "Color".
        return FontHover.ReadProperty(Name.substr(10), Value, Reader);
    } else if (Name.rfind("FontClick.", 0) == 0) {
        return FontClick.ReadProperty(Name.substr(10), Value, Reader);
    } else {
        return TLabel::ReadProperty(Name, Value, Reader);
    }
    return true;
}
