/*
 * Loads a two-coloured test picture into a TImage and checks where it lands in the box for each
 * mix of the stretch, proportional, centre and transparent settings. The host has a colour that
 * the picture lacks, so a search for pixels unlike it finds the drawn area. Placement is checked
 * twice, by the rectangle that DestRect computes and by the pixels that PrintClient returns.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "platform/vcl/ExtCtrls.h"

namespace {

// Must differ from both picture colours, since IsHost tells the picture from its surroundings by
// this colour alone.
constexpr TColor HostColor = 0x30A050;
constexpr COLORREF Sentinel = RGB(1, 2, 3);
// TestPicture.bmp: 100 by 92, the left half one colour, the right half another (see make-test-picture).
constexpr COLORREF PictureLeft = RGB(0x20, 0x80, 0xC0);
constexpr COLORREF PictureRight = RGB(0xC0, 0x40, 0x20);

class ImageTest : public ::testing::Test {
protected:
    ImageTest() { Host.SetColor(HostColor); }
    TImage& NewImage(int Width, int Height) {
        auto* Image = new TImage(&Host);
        Image->SetParent(&Host);
        Image->SetBounds(10, 10, Width, Height);
        Image->LoadPicture("TESTPICTURE");
        return *Image;
    }
    static bool IsHost(COLORREF C) { return C == static_cast<COLORREF>(HostColor); }
    TTestHost Host;
};

TEST_F(ImageTest, LoadsThePictureFromTheResources) {
    TImage& Image = NewImage(65, 57);
    EXPECT_EQ(Image.Picture().Width(), 100);
    EXPECT_EQ(Image.Picture().Height(), 92);
    // A missing resource has to be reported by an exception and not by an empty picture.
    EXPECT_THROW(Image.LoadPicture("NOSUCHPICTURE"), EResNotFound);
    EXPECT_FALSE(Image.CanTabFocus());
    EXPECT_EQ(WindowClassOf(Image.Handle()), "TImage");
}

TEST_F(ImageTest, ProportionalStretchInTheAboutBoxDrawsSixtyOneByFiftySeven) {
    TImage& Image = NewImage(65, 57);
    Image.SetStretch(true);
    Image.SetProportional(true);
    const TPixels Pixels = PrintClient(Image.Handle(), Sentinel);

    const RECT Drawn = Pixels.Find([](COLORREF C) { return !IsHost(C); });
    EXPECT_EQ(Drawn.left, 0);
    EXPECT_EQ(Drawn.top, 0);
    // The smaller scale wins: 65/100 is 0.65 and 57/92 about 0.62, so the height fills the box and
    // the width is 100 * 57 / 92 = 61.96, cut to 61.
    EXPECT_EQ(Drawn.right, 61);
    EXPECT_EQ(Drawn.bottom, 57);
    EXPECT_TRUE(IsHost(Pixels.At(62, 20))) << "the parent's colour beside the picture";
    EXPECT_TRUE(IsHost(Pixels.At(64, 56)));
    // Columns 5 and 55 lie well away from the seam near column 30, where shrinking mixes the two
    // colours.
    EXPECT_EQ(Pixels.At(5, 30), PictureLeft);
    EXPECT_EQ(Pixels.At(55, 30), PictureRight);
}

TEST_F(ImageTest, ShrinkingBlendsWhereColoursMeet) {
    // HALFTONE averages the picture's pixels; a plain stretch only drops them, leaving the two colours.
    TImage& Image = NewImage(65, 57);
    Image.SetStretch(true);
    Image.SetProportional(true);
    const TPixels Pixels = PrintClient(Image.Handle(), Sentinel);
    int Blended = 0;
    // Walks along one row over the 61 drawn columns, crossing the seam; any colour other than the
    // two originals must come from averaging.
    for (int X = 0; X < 61; ++X) {
        const COLORREF C = Pixels.At(X, 30);
        Blended += C != PictureLeft && C != PictureRight;
    }
    EXPECT_GT(Blended, 0);
}

struct TPlaceCase {
    const char* Name;
    int BoxWidth, BoxHeight;
    bool Stretch, Proportional, Center;
    // The whole target rectangle, which may reach beyond the box.
    RECT Expected;
};

class ImagePlaceTest : public ImageTest, public ::testing::WithParamInterface<TPlaceCase> {};

TEST_P(ImagePlaceTest, PictureLandsWhereTheSettingsSay) {
    const TPlaceCase& Case = GetParam();
    TImage& Image = NewImage(Case.BoxWidth, Case.BoxHeight);
    Image.SetStretch(Case.Stretch);
    Image.SetProportional(Case.Proportional);
    Image.SetCenter(Case.Center);
    const RECT Dest = Image.DestRect();
    EXPECT_TRUE(EqualRect(&Dest, &Case.Expected))
        << Dest.left << "," << Dest.top << "," << Dest.right << "," << Dest.bottom;

    // And where it is drawn.
    const TPixels Pixels = PrintClient(Image.Handle(), Sentinel);
    RECT Visible;
    const RECT Box{0, 0, Case.BoxWidth, Case.BoxHeight};
    // Only the part inside the box can be drawn: the natural size of 100 by 92 in a box of 65 by
    // 57 shows as 65 by 57.
    IntersectRect(&Visible, &Case.Expected, &Box);
    const RECT Drawn = Pixels.Find([](COLORREF C) { return !IsHost(C); });
    EXPECT_TRUE(EqualRect(&Drawn, &Visible))
        << Drawn.left << "," << Drawn.top << "," << Drawn.right << "," << Drawn.bottom;
}

// Proportional alone shrinks a picture but never enlarges it; that takes Stretch as well. In the
// box of 200 by 200 the scale is then 2, which gives 200 by 184, and centring puts half of the 16
// rows left over above it. At natural size the margins are (200 - 100) / 2 = 50 and (200 - 92) / 2
// = 54. The narrow box halves the picture to 50 by 46.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePlaceTest,
    ::testing::Values(TPlaceCase{"StretchProportional", 65, 57, true, true, false, {0, 0, 61, 57}},
                      TPlaceCase{"StretchProportionalCentred", 65, 57, true, true, true, {2, 0, 63, 57}},
                      TPlaceCase{"StretchOnly", 65, 57, true, false, false, {0, 0, 65, 57}},
                      TPlaceCase{"NaturalSizeCut", 65, 57, false, false, false, {0, 0, 100, 92}},
                      TPlaceCase{"ProportionalShrinks", 65, 57, false, true, false, {0, 0, 61, 57}},
                      TPlaceCase{"ProportionalDoesNotEnlarge", 200, 200, false, true, false, {0, 0, 100, 92}},
                      TPlaceCase{
                          "StretchProportionalEnlarges", 200, 200, true, true, false, {0, 0, 200, 184}},
                      TPlaceCase{"EnlargedAndCentred", 200, 200, true, true, true, {0, 8, 200, 192}},
                      TPlaceCase{"CentredNaturalSize", 200, 200, false, false, true, {50, 54, 150, 146}},
                      TPlaceCase{"TallBox", 50, 200, true, true, false, {0, 0, 50, 46}}),
    [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(ImageTest, TransparentLeavesOutTheCornerColour) {
    // The box is larger than the picture of 100 by 92, so it shows the left half, the right half
    // from column 50 on, and a strip of the parent.
    TImage& Image = NewImage(120, 100);
    Image.SetTransparent(true);
    const TPixels Pixels = PrintClient(Image.Handle(), Sentinel);
    EXPECT_TRUE(IsHost(Pixels.At(10, 40))) << "the picture's left half has the bottom-left colour";
    EXPECT_EQ(Pixels.At(80, 40), PictureRight);
    EXPECT_TRUE(IsHost(Pixels.At(110, 95))) << "the parent beside the picture";
}

TEST_F(ImageTest, WithoutPictureTheBoxShowsTheParent) {
    // Built by hand, because NewImage would load a picture.
    auto* Image = new TImage(&Host);
    Image->SetParent(&Host);
    Image->SetBounds(0, 0, 30, 20);
    const TPixels Pixels = PrintClient(Image->Handle(), Sentinel);
    // A right edge of 0 means that every pixel has the host's colour.
    EXPECT_EQ(Pixels.Find([](COLORREF C) { return !IsHost(C); }).right, 0);
}

} // namespace
