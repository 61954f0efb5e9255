/*
 * Draws TBevel and TPanel controls into memory and checks single pixels against the system's
 * shadow and highlight colours. The fixture gives the host a colour of its own, Add places a
 * control on it, and PrintClient returns the pixels, in which Sentinel marks the places that a
 * control left unpainted. The parameterised tests go through bevel shapes and panel bevels. Other
 * tests look at window styles, z-order, clipping and child positions, which pixels alone do not
 * show.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// A TColor holds its bytes as blue, green, red from the top, so this is RGB(0x50, 0xA0, 0x30).
constexpr TColor HostColor = 0x30A050;
constexpr COLORREF Sentinel = RGB(1, 2, 3);

COLORREF Shadow() {
    return GetSysColor(COLOR_BTNSHADOW);
}
COLORREF Highlight() {
    return GetSysColor(COLOR_BTNHIGHLIGHT);
}

class ExtControlsTest : public ::testing::Test {
protected:
    ExtControlsTest() { Host.SetColor(HostColor); }
    // The host is passed as owner even when the parent is another control, such as a panel. A
    // caller that needs the parent's window as well creates it through Handle.
    template <class T> T& Add(int Left, int Top, int Width, int Height, TWinControl* Parent = nullptr) {
        auto* Control = new T(&Host);
        Control->SetParent(Parent ? Parent : &Host);
        Control->SetBounds(Left, Top, Width, Height);
        return *Control;
    }
    TTestHost Host;
};

// ---- TBevel

TEST_F(ExtControlsTest, LoweredFrameIsTheStaticEtchedFrame) {
    auto& Bevel = Add<TBevel>(10, 10, 80, 60);
    // The handle is taken before the shape changes and used to the end, so the test also requires
    // that the bevel restyles its window and does not create a new one.
    HWND Wnd = Bevel.Handle();
    // From the default box to the frame on a window that exists.
    Bevel.SetShape(bsFrame);
    EXPECT_STRCASEEQ(WindowClassOf(Wnd).c_str(), "Static");
    // The type of a STATIC is a number in the low style bits, not a set of flags, so it is masked
    // out and compared as a whole.
    EXPECT_EQ(StyleOf(Wnd) & SS_TYPEMASK, static_cast<DWORD>(SS_ETCHEDFRAME));
    EXPECT_FALSE(StyleOf(Wnd) & WS_TABSTOP);
    EXPECT_FALSE(Bevel.CanTabFocus());

    const TPixels Pixels = PrintClient(Wnd, Sentinel);
    // Etched: a shadow line with a highlight line inside it at the top and left.
    EXPECT_EQ(Pixels.At(20, 0), Shadow());
    EXPECT_EQ(Pixels.At(20, 1), Highlight());
    EXPECT_EQ(Pixels.At(0, 20), Shadow());
    EXPECT_EQ(Pixels.At(1, 20), Highlight());
    EXPECT_EQ(Pixels.At(40, 30), Sentinel) << "the frame's inside is not painted by the bevel";
}

// At is a client point in a bevel of 80 by 60, chosen to lie on the edge that the case is about.
struct TEdgeCase {
    const char* Name;
    TBevelShape Shape;
    TBevelStyle Style;
    POINT At;
    bool Highlighted; // else shadow
};

class BevelEdgeTest : public ExtControlsTest, public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(BevelEdgeTest, OtherShapesDrawTheirEdge) {
    const TEdgeCase& Case = GetParam();
    auto& Bevel = Add<TBevel>(10, 10, 80, 60);
    Bevel.SetShape(Case.Shape);
    Bevel.SetStyle(Case.Style);
    const TPixels Pixels = PrintClient(Bevel.Handle(), Sentinel);
    EXPECT_EQ(Pixels.At(Case.At.x, Case.At.y), Case.Highlighted ? Highlight() : Shadow());
    EXPECT_EQ(Pixels.At(40, 30), Sentinel) << "the middle stays the parent's";
}

// In a bevel of 80 by 60 the last row is 59 and the last column 79. A lowered box is dark at the
// top and light at the bottom, and a raised one is light at the top. A raised frame has two lines:
// row 0 is highlight and row 1 is shadow, the reverse of the lowered frame.
INSTANTIATE_TEST_SUITE_P(Cases, BevelEdgeTest,
                         ::testing::Values(TEdgeCase{"LoweredBoxTop", bsBox, bsLowered, {40, 0}, false},
                                           TEdgeCase{"LoweredBoxBottom", bsBox, bsLowered, {40, 59}, true},
                                           TEdgeCase{"RaisedBoxTop", bsBox, bsRaised, {40, 0}, true},
                                           TEdgeCase{"RaisedFrameTop", bsFrame, bsRaised, {40, 0}, true},
                                           TEdgeCase{"RaisedFrameInner", bsFrame, bsRaised, {40, 1}, false},
                                           TEdgeCase{"TopLine", bsTopLine, bsLowered, {40, 0}, false},
                                           TEdgeCase{"BottomLine", bsBottomLine, bsLowered, {40, 59}, true},
                                           TEdgeCase{"LeftLine", bsLeftLine, bsLowered, {0, 30}, false},
                                           TEdgeCase{"RightLine", bsRightLine, bsLowered, {79, 30}, true}),
                         [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(ExtControlsTest, BevelHidesNeitherTheSiblingsInsideItNorTheParent) {
    // A bevel read before the labels inside it lies above them in the z-order.
    auto& Bevel = Add<TBevel>(10, 10, 150, 100);
    Bevel.SetShape(bsFrame);
    // The size of 0 by 0 is only a start, as the label fits itself to its caption.
    auto& Label = Add<TLabel>(30, 30, 0, 0);
    Label.SetCaption("Inside the frame");
    Host.Handle();
    Pump();
    // GW_CHILD gives the topmost child. If the bevel were not on top, the checks below would pass
    // without proving anything.
    ASSERT_EQ(GetWindow(Host.Handle(), GW_CHILD), Bevel.Handle()) << "the bevel is on top";

    HDC LabelDC = GetDC(Label.Handle());
    RECT Visible;
    // NULLREGION would mean that the label is covered completely; the width check after it shows
    // that no part is cut off at the sides either.
    EXPECT_NE(GetClipBox(LabelDC, &Visible), NULLREGION) << "the label can be seen";
    EXPECT_EQ(Visible.right - Visible.left, Label.Width());
    ReleaseDC(Label.Handle(), LabelDC);

    HDC HostDC = GetDC(Host.Handle());
    // The bevel covers 10 to 160 across and 10 to 110 down, so this point is inside it but clear
    // of the label. It is visible in the host's DC only if the bevel's area is not clipped out of
    // the parent.
    EXPECT_TRUE(PtVisible(HostDC, 130, 90)) << "the parent paints the inside of the frame";
    ReleaseDC(Host.Handle(), HostDC);
}

// ---- TPanel

struct TPanelCase {
    const char* Name;
    TPanelBevel Outer;
    TPanelBevel Inner;
    int BevelWidth;
    COLORREF TopLeft, BottomRight, Within; // at (0,0), (w-1,h-1) and (Depth, Depth)
    // Distance of the Within point from both the left and the top edge.
    int Depth;
};

class PanelBevelTest : public ExtControlsTest, public ::testing::WithParamInterface<TPanelCase> {};

TEST_P(PanelBevelTest, BevelsAreDrawnInsideTheEdge) {
    const TPanelCase& Case = GetParam();
    auto& Panel = Add<TPanel>(10, 10, 100, 50);
    Panel.SetColor(clWhite);
    Panel.SetBevelOuter(Case.Outer);
    Panel.SetBevelInner(Case.Inner);
    Panel.SetBevelWidth(Case.BevelWidth);
    const TPixels Pixels = PrintClient(Panel.Handle(), Sentinel);
    EXPECT_EQ(Pixels.At(0, 0), Case.TopLeft);
    // The panel is 100 by 50, so this is its last pixel.
    EXPECT_EQ(Pixels.At(99, 49), Case.BottomRight);
    EXPECT_EQ(Pixels.At(Case.Depth, Case.Depth), Case.Within);
}

// The point (1, 1) tells the cases apart. After a bevel one pixel wide it is already the white
// inside, with a width of 2 it still belongs to the outer bevel's shadow, and with a second bevel
// it is the first pixel of that one, here a highlight.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelBevelTest,
    ::testing::Values(
        TPanelCase{"DefaultRaised", bvRaised, bvNone, 1, Highlight(), Shadow(), RGB(255, 255, 255), 1},
        TPanelCase{"Lowered", bvLowered, bvNone, 1, Shadow(), Highlight(), RGB(255, 255, 255), 1},
        TPanelCase{"LoweredTwoWide", bvLowered, bvNone, 2, Shadow(), Highlight(), Shadow(), 1},
        TPanelCase{"LoweredThenRaised", bvLowered, bvRaised, 1, Shadow(), Highlight(), Highlight(), 1},
        TPanelCase{"None", bvNone, bvNone, 1, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), 1}),
    [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(ExtControlsTest, PanelDefaults) {
    TPanel Panel(nullptr);
    EXPECT_EQ(Panel.BevelOuter(), bvRaised);
    EXPECT_EQ(Panel.BevelInner(), bvNone);
    EXPECT_EQ(Panel.BevelWidth(), 1);
    EXPECT_FALSE(Panel.CanTabFocus());
}

TEST_F(ExtControlsTest, PanelChildrenCountFromItsTopLeftCorner) {
    auto& Panel = Add<TPanel>(20, 30, 120, 60);
    Panel.SetBevelOuter(bvLowered);
    auto& Label = Add<TLabel>(5, 7, 0, 0, &Panel);
    Label.SetCaption("In the panel");
    Host.Handle();
    EXPECT_EQ(GetParent(Label.Handle()), Panel.Handle());
    RECT PanelRect, LabelRect;
    GetWindowRect(Panel.Handle(), &PanelRect);
    GetWindowRect(Label.Handle(), &LabelRect);
    // The offsets are exactly the 5 and 7 given to the label, although the panel has a bevel. The
    // bevel is therefore drawn within the client area and does not shift the children.
    EXPECT_EQ(LabelRect.left - PanelRect.left, 5);
    EXPECT_EQ(LabelRect.top - PanelRect.top, 7);
    EXPECT_FALSE(StyleOf(Panel.Handle()) & WS_TABSTOP);
    EXPECT_EQ(WindowClassOf(Panel.Handle()), "TPanel");
}

TEST_F(ExtControlsTest, PanelCaptionIsCentred) {
    auto& Panel = Add<TPanel>(10, 10, 120, 40);
    Panel.SetColor(clWhite);
    const auto Ink = [](COLORREF C) { return C == ColorToRGB(clWindowText); };
    // Find gives an empty rectangle when no pixel matches, so a right edge of 0 means that no ink
    // was found.
    EXPECT_EQ(PrintClient(Panel.Handle(), Sentinel).Find(Ink).right, 0) << "no caption, no text";

    Panel.SetCaption("Mid");
    const RECT Drawn = PrintClient(Panel.Handle(), Sentinel).Find(Ink);
    ASSERT_GT(Drawn.right, 0);
    // Compares the left margin with the right one: ink from 50 to 70 in a width of 120 leaves 50
    // on both sides. The 3 pixels of slack allow for rounding and the blank space around the
    // letters.
    EXPECT_NEAR(Drawn.left, 120 - Drawn.right, 3);
    EXPECT_NEAR(Drawn.top, 40 - Drawn.bottom, 3);
}

} // namespace
