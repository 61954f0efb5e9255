// Pixels of a rectangle of the screen as the user sees them, and their comparison with a reference picture.
#pragma once

#include <windows.h>

#include <vector>

struct TScreenPicture {
    RECT Rect{};
    std::vector<DWORD> Pixels; // 0x00RRGGBB, rows top to bottom
};

// Reads from the screen's device context into one memory bitmap, kept for captures of the same size.
class TScreenGrabber {
public:
    TScreenGrabber();
    ~TScreenGrabber();
    TScreenGrabber(const TScreenGrabber&) = delete;
    TScreenGrabber& operator=(const TScreenGrabber&) = delete;

    TScreenPicture Capture(const RECT& Rect);

private:
    void Prepare(int Width, int Height);
    HDC FScreen = nullptr;
    HDC FMemory = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FSaved = nullptr;
    DWORD* FBits = nullptr;
    int FWidth = 0;
    int FHeight = 0;
};

// A window's settled picture, with the pixels that change by themselves (a clock) left out of comparisons.
struct TReferencePicture {
    TScreenPicture Picture;
    std::vector<bool> Changing;
    int ChangingCount() const;
};

// Whether Picture covers the same rectangle and equals Reference in every pixel that does not change by
// itself.
bool Matches(const TScreenPicture& Picture, const TReferencePicture& Reference);
