// Graphics: colours, fonts, and the icons and bitmaps that stored forms name by resource.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/vcl/Classes.h"

// A colour: 0x00BBGGRR, or a system colour (0x80000000 | COLOR_xxx).
using TColor = std::int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;

COLORREF ColorToRGB(TColor Color);
// An identifier such as clBtnFace or an integer; anything else raises "Invalid property value".
TColor DfmColor(const TDfmValue& Value);
// A solid brush for the colour, kept for the life of the program (one per colour used).
HBRUSH ColorBrush(TColor Color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font description and the GDI font made from it on demand.
class TFont : public TPersistent {
public:
    TFont();
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    const char* ClassName() const override { return "TFont"; }

    void Assign(const TFont& Source);
    const Text& Name() const { return FName; }
    void SetName(const Text& Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Charset() const { return FCharset; }
    void SetCharset(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);

    HFONT Handle() const;
    // Told after every change; the control that owns the font refreshes itself.
    std::function<void()> OnChange;

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

private:
    void Changed();

    Text FName = "MS Sans Serif";
    int FHeight = -11;
    int FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    mutable HFONT FHandle = nullptr;
};

// An icon from the program's resources (ICON group), in the system's large size and, where asked, the small.
class TIcon : public TPersistent {
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;
    const char* ClassName() const override { return "TIcon"; }

    // Raises EResNotFound when the program has no such icon.
    void LoadFromResourceName(const Text& ResourceName);
    const Text& ResourceName() const { return FResourceName; }
    bool Empty() const { return FHandle == nullptr; }
    HICON Handle() const { return FHandle; }
    HICON SmallHandle() const { return FSmall ? FSmall : FHandle; }

    // Icon.Resource = 'NAME'
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

private:
    void Clear();
    Text FResourceName;
    HICON FHandle = nullptr;
    HICON FSmall = nullptr;
};

// A device-independent bitmap from the program's resources.
class TBitmap : public TPersistent {
public:
    TBitmap() = default;
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    const char* ClassName() const override { return "TBitmap"; }

    // Raises EResNotFound when the program has no such bitmap.
    void LoadFromResourceName(const Text& ResourceName);
    bool Empty() const { return FHandle == nullptr; }
    HBITMAP Handle() const { return FHandle; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Picture.Resource = 'NAME'
    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

private:
    HBITMAP FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
};
