/*
 * Supplies colours, fonts, icons and bitmaps for the controls, and reads each of them from stored
 * form properties. A property name that a class does not know goes on to TPersistent, while a bad
 * value raises EReadError. Fonts take their GDI handle only when asked for it and give it back on
 * any change, drawing on a table shared by all TFont objects that counts users. Icons and bitmaps
 * own their handles alone and replace them only once the new resource has loaded.
 */
#include "platform/vcl/Graphics.h"

#include <map>

namespace {

struct TColorName {
    const char* Name;
    TColor Color;
};

// Plain values are in COLORREF order, blue-green-red: clTeal, 0x808000, is blue 0x80, green 0x80,
// red 0.
const TColorName ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", clNavy},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", clRed},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", clBlue},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},
    {"clWindowText", clWindowText},
    {"clWindow", clWindow},
    {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnText", clSystemColor | COLOR_BTNTEXT},
};

struct TCharsetName {
    const char* Name;
    int Charset;
};

const TCharsetName CharsetNames[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},
    {"OEM_CHARSET", OEM_CHARSET},
};

Text ResourceNameOf(const TDfmValue& Value) {
    return Value.Kind == TDfmValue::vkIdent ? DfmIdent(Value) : DfmString(Value);
}

} // namespace

// A negative colour is a system colour whose low byte is the GetSysColor index, so its result
// follows the user's current scheme; other values pass through unchanged.
COLORREF ColorToRGB(TColor Color) {
    if (Color < 0)
        return GetSysColor(Color & 0xFF);
    return static_cast<COLORREF>(Color);
}

TColor DfmColor(const TDfmValue& Value) {
    if (Value.Kind == TDfmValue::vkInteger)
        return static_cast<TColor>(DfmInteger(Value));
    const Text Ident = DfmIdent(Value);
    for (const auto& C : ColorNames)
        if (Ident == C.Name)
            return C.Color;
    throw EReadError("Invalid property value");
}

// Returns a brush that stays in the cache for later callers, so a caller must not delete it.
// System colours use the brush Windows itself owns. A failed creation leaves a null entry, which
// the next call tries to fill again.
HBRUSH ColorBrush(TColor Color) {
    static std::map<TColor, HBRUSH> Brushes;
    auto& Brush = Brushes[Color];
    if (!Brush)
        Brush = Color < 0 ? GetSysColorBrush(Color & 0xFF) : CreateSolidBrush(ColorToRGB(Color));
    return Brush;
}

TFont::TFont() = default;

namespace {

// Fonts of the same description share one GDI font: a form's labels use a few fonts many times over, and
// every distinct font costs GDI a lookup when it is first drawn with.
struct TFontKey {
    Text Name;
    int Height, Charset;
    TFontStyles Style;
    auto operator<=>(const TFontKey&) const = default;
};
struct TSharedFont {
    HFONT Handle;
    int Users;
};

std::map<TFontKey, TSharedFont>& SharedFonts() {
    static std::map<TFontKey, TSharedFont> Fonts;
    return Fonts;
}

// Each successful call counts one user and needs one ReleaseFont. Two labels with equal
// descriptions get the same handle and Users 2; the first release leaves 1, the second deletes the
// font.
HFONT AcquireFont(const TFontKey& Key) {
    auto& Fonts = SharedFonts();
    auto Found = Fonts.find(Key);
    if (Found != Fonts.end()) {
        ++Found->second.Users;
        return Found->second.Handle;
    }
    HFONT Handle =
        CreateFontA(Key.Height, 0, 0, 0, (Key.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                    (Key.Style & fsItalic) != 0, (Key.Style & fsUnderline) != 0,
                    (Key.Style & fsStrikeOut) != 0, static_cast<BYTE>(Key.Charset), OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Key.Name.c_str());
    // A failed creation is not recorded, so a null handle never gets shared and a later request
    // tries again.
    if (Handle)
        Fonts[Key] = {Handle, 1};
    return Handle;
}

// Searches by handle, not by key: when a font changes, its fields already hold the new
// description, so the old key can no longer be built from them.
void ReleaseFont(HFONT Handle) {
    auto& Fonts = SharedFonts();
    for (auto It = Fonts.begin(); It != Fonts.end(); ++It)
        if (It->second.Handle == Handle) {
            if (--It->second.Users == 0) {
                DeleteObject(Handle);
                Fonts.erase(It);
            }
            return;
        }
}

} // namespace

TFont::~TFont() {
    if (FHandle)
        ReleaseFont(FHandle);
}

// Copies the description but neither the handle nor OnChange, so the user count stays right and
// this font keeps its own listener. Setting the fields directly gives one notification instead of
// one for each setter.
void TFont::Assign(const TFont& Source) {
    FName = Source.FName;
    FHeight = Source.FHeight;
    FCharset = Source.FCharset;
    FColor = Source.FColor;
    FStyle = Source.FStyle;
    Changed();
}

void TFont::SetName(const Text& Value) {
    if (Value != FName) {
        FName = Value;
        Changed();
    }
}

void TFont::SetHeight(int Value) {
    if (Value != FHeight) {
        FHeight = Value;
        Changed();
    }
}

void TFont::SetCharset(int Value) {
    if (Value != FCharset) {
        FCharset = Value;
        Changed();
    }
}

void TFont::SetColor(TColor Value) {
    if (Value != FColor) {
        FColor = Value;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value != FStyle) {
        FStyle = Value;
        Changed();
    }
}

// The old handle goes before OnChange runs, so a handler that calls Handle() gets a font built
// from the new values.
void TFont::Changed() {
    if (FHandle) {
        ReleaseFont(FHandle);
        FHandle = nullptr;
    }
    if (OnChange)
        OnChange();
}

HFONT TFont::Handle() const {
    if (!FHandle)
        FHandle = AcquireFont({FName, FHeight, FCharset, FStyle});
    return FHandle;
}

bool TFont::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Name") {
        SetName(DfmString(Value));
    } else if (Name == "Height") {
        SetHeight(static_cast<int>(DfmInteger(Value)));
    } else if (Name == "Color") {
        SetColor(DfmColor(Value));
    } else if (Name == "Charset") {
        if (Value.Kind == TDfmValue::vkInteger) {
            SetCharset(static_cast<int>(DfmInteger(Value)));
        } else {
            const Text Ident = DfmIdent(Value);
            bool Found = false;
            for (const auto& C : CharsetNames)
                if (Ident == C.Name) {
                    SetCharset(C.Charset);
                    Found = true;
                }
            if (!Found)
                throw EReadError("Invalid property value");
        }
    } else if (Name == "Style") {
        // The set is gathered in full first, so an unknown name leaves the old style untouched and
        // OnChange runs at most once. Styles missing from the stored set are switched off.
        TFontStyles Styles = 0;
        for (const Text& S : DfmSet(Value)) {
            if (S == "fsBold")
                Styles |= fsBold;
            else if (S == "fsItalic")
                Styles |= fsItalic;
            else if (S == "fsUnderline")
                Styles |= fsUnderline;
            else if (S == "fsStrikeOut")
                Styles |= fsStrikeOut;
            else
                throw EReadError("Invalid property value");
        }
        SetStyle(Styles);
    } else {
        return TPersistent::ReadProperty(Name, Value, Reader);
    }
    return true;
}

TIcon::~TIcon() {
    Clear();
}

void TIcon::Clear() {
    if (FSmall)
        DestroyIcon(FSmall);
    if (FHandle)
        DestroyIcon(FHandle);
    FSmall = FHandle = nullptr;
}

void TIcon::LoadFromResourceName(const Text& ResourceName) {
    HINSTANCE Module = GetModuleHandleA(nullptr);
    auto Load = [&](int SizeX, int SizeY) {
        return static_cast<HICON>(LoadImageA(Module, ResourceName.c_str(), IMAGE_ICON,
                                             GetSystemMetrics(SizeX), GetSystemMetrics(SizeY),
                                             LR_DEFAULTCOLOR));
    };
    // The large icon is required and is loaded before Clear, so a missing resource raises an error
    // with the old icons still in place.
    HICON Large = Load(SM_CXICON, SM_CYICON);
    if (!Large)
        throw EResNotFound(Format("Resource %s not found", {ResourceName}));
    Clear();
    FHandle = Large;
    // A failure here raises nothing and leaves FSmall null beside a valid large icon.
    FSmall = Load(SM_CXSMICON, SM_CYSMICON);
    FResourceName = ResourceName;
}

bool TIcon::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Resource") {
        LoadFromResourceName(ResourceNameOf(Value));
        return true;
    }
    return TPersistent::ReadProperty(Name, Value, Reader);
}

TBitmap::~TBitmap() {
    if (FHandle)
        DeleteObject(FHandle);
}

// Passing 0 for both sizes, without LR_DEFAULTSIZE, keeps the resource's own dimensions, which are
// then read back into FWidth and FHeight. The old bitmap is deleted only after the new one has
// loaded.
void TBitmap::LoadFromResourceName(const Text& ResourceName) {
    auto Loaded = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), ResourceName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!Loaded)
        throw EResNotFound(Format("Resource %s not found", {ResourceName}));
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = Loaded;
    BITMAP Info{};
    GetObjectA(FHandle, sizeof Info, &Info);
    FWidth = Info.bmWidth;
    FHeight = Info.bmHeight;
}

bool TBitmap::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Resource") {
        LoadFromResourceName(ResourceNameOf(Value));
        return true;
    }
    return TPersistent::ReadProperty(Name, Value, Reader);
}
