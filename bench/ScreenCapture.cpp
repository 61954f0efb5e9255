/*
 * Copies a screen rectangle into a memory bitmap whose pixels can be read directly, and compares
 * such copies with a reference. Capture lets Prepare fit the bitmap to the size, copies the screen
 * into it and returns the pixels in a vector of their own, so a later capture doesn't alter them.
 */
#include "ScreenCapture.h"

#include <algorithm>
#include <stdexcept>

TScreenGrabber::TScreenGrabber() {
    FScreen = GetDC(nullptr);
    FMemory = CreateCompatibleDC(FScreen);
    if (!FScreen || !FMemory)
        throw std::runtime_error("no device context for the screen");
}

TScreenGrabber::~TScreenGrabber() {
    // A bitmap can't be deleted properly while selected into a context, so the original one goes
    // back first.
    if (FSaved)
        SelectObject(FMemory, FSaved);
    if (FBitmap)
        DeleteObject(FBitmap);
    DeleteDC(FMemory);
    ReleaseDC(nullptr, FScreen);
}

void TScreenGrabber::Prepare(int Width, int Height) {
    // Repeated captures of one size reuse the bitmap; only a new size pays for another.
    if (Width == FWidth && Height == FHeight && FBitmap)
        return;
    if (FSaved)
        SelectObject(FMemory, FSaved);
    if (FBitmap)
        DeleteObject(FBitmap);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height; // top-down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    FBitmap = CreateDIBSection(FScreen, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!FBitmap)
        throw std::runtime_error("CreateDIBSection failed");
    FSaved = SelectObject(FMemory, FBitmap);
    FBits = static_cast<DWORD*>(Bits);
    FWidth = Width;
    FHeight = Height;
}

TScreenPicture TScreenGrabber::Capture(const RECT& Rect) {
    const int Width = Rect.right - Rect.left;
    const int Height = Rect.bottom - Rect.top;
    TScreenPicture Picture;
    Picture.Rect = Rect;
    // An empty or inverted rectangle gives a picture without pixels, not an error.
    if (Width <= 0 || Height <= 0)
        return Picture;
    Prepare(Width, Height);
    if (!BitBlt(FMemory, 0, 0, Width, Height, FScreen, Rect.left, Rect.top, SRCCOPY))
        throw std::runtime_error("BitBlt from the screen failed");
    // GDI may batch drawing calls, so the copy must be finished before FBits is read directly.
    GdiFlush();
    Picture.Pixels.resize(static_cast<size_t>(Width) * Height);
    // The top byte of a 32-bit BI_RGB pixel carries no colour; masking it makes 0xFF102030 and
    // 0x00102030 equal.
    std::transform(FBits, FBits + Picture.Pixels.size(), Picture.Pixels.begin(),
                   [](DWORD Pixel) { return Pixel & 0xFFFFFF; });
    return Picture;
}

int TReferencePicture::ChangingCount() const {
    return static_cast<int>(std::count(Changing.begin(), Changing.end(), true));
}

bool Matches(const TScreenPicture& Picture, const TReferencePicture& Reference) {
    const TScreenPicture& Expected = Reference.Picture;
    // Equal sizes keep the index below valid for both pictures; Changing must hold one entry per
    // reference pixel.
    if (!EqualRect(&Picture.Rect, &Expected.Rect) || Picture.Pixels.size() != Expected.Pixels.size())
        return false;
    for (size_t I = 0; I < Picture.Pixels.size(); ++I)
        if (Picture.Pixels[I] != Expected.Pixels[I] && !Reference.Changing[I])
            return false;
    return true;
}
