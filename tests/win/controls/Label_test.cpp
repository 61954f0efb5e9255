/*
 * Checks TLabel as a STATIC window: its text and styles, how it fits its size to the caption, and
 * where its ink and background appear. NewLabel makes a label that sizes itself and FixedLabel one
 * that keeps its size. Drawing is checked by printing the window into memory over Sentinel and
 * searching for pixels of the text colour. Expected sizes come from MeasureText with the label's
 * own font, so the tests do not depend on the metrics of a particular font.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "platform/vcl/StdCtrls.h"

namespace {

constexpr TColor HostColor = 0x30A050;      // the parent's colour, which a label shows by default
constexpr COLORREF Sentinel = RGB(1, 2, 3); // what the memory DC held before the label drew

class LabelTest : public ::testing::Test {
protected:
    LabelTest() { Host.SetColor(HostColor); }

    TLabel& NewLabel(const Text& Caption) {
        auto* Label = new TLabel(&Host);
        Label->SetParent(&Host);
        Label->SetBounds(10, 10, Label->Width(), Label->Height());
        Label->SetCaption(Caption);
        return *Label;
    }
    // A label of a fixed size.
    TLabel& FixedLabel(const Text& Caption, int Width, int Height) {
        TLabel& Label = NewLabel(Caption);
        // Automatic sizing goes off first, as it could otherwise replace the size set on the next
        // line.
        Label.SetAutoSize(false);
        Label.SetBounds(10, 10, Width, Height);
        return Label;
    }
    // The height of one line in the label's font, which the tests use as a unit to count lines.
    int LineHeight(TLabel& Label) { return MeasureText(Label.Font(), "Xg").cy; }
    static bool IsInk(COLORREF C) { return C == ColorToRGB(clWindowText); }

    TTestHost Host;
};

TEST_F(LabelTest, IsAStaticWindowWhoseTextOtherProgramsCanRead) {
    TLabel& Label = NewLabel("Running time");
    HWND Wnd = Label.Handle();

    char Buffer[64] = {};
    SendMessageA(Wnd, WM_GETTEXT, sizeof Buffer, reinterpret_cast<LPARAM>(Buffer));
    EXPECT_STREQ(Buffer, "Running time");
    EXPECT_STRCASEEQ(WindowClassOf(Wnd).c_str(), "Static");
    EXPECT_EQ(GetParent(Wnd), Host.Handle());
    // A label must not be a stop for the Tab key, neither for Windows nor for the form's own focus
    // handling.
    EXPECT_FALSE(StyleOf(Wnd) & WS_TABSTOP);
    EXPECT_FALSE(Label.CanTabFocus());
    // Mouse messages reach it, for labels that react to the mouse.
    EXPECT_TRUE(StyleOf(Wnd) & SS_NOTIFY);
}

TEST_F(LabelTest, EqualCaptionTouchesNothingAndANewOneRefitsTheWidth) {
    TLabel& Label = NewLabel("0 h 01 min");
    HWND Wnd = Label.Handle();
    // Finishes the painting that is still due, so that an update region found later can only come
    // from SetCaption.
    UpdateWindow(Host.Handle());
    Pump();
    RECT Before;
    GetWindowRect(Wnd, &Before);
    int Messages = 0;
    auto Previous = Label.WindowProc;
    // Puts a counter in front of the label's window procedure; each message is still passed on, so
    // the label behaves as before.
    Label.WindowProc = [&](UINT Msg, WPARAM WParam, LPARAM LParam) {
        ++Messages;
        return Previous(Msg, WParam, LParam);
    };

    Label.SetCaption("0 h 01 min");
    RECT After;
    GetWindowRect(Wnd, &After);
    // Not a single message may arrive for an equal caption, not even WM_SETTEXT, since that would
    // make the label repaint and flicker.
    EXPECT_EQ(Messages, 0);
    EXPECT_FALSE(GetUpdateRect(Wnd, nullptr, FALSE));
    EXPECT_TRUE(EqualRect(&Before, &After));

    const Text Longer = "12 days 0 h 01 min";
    Label.SetCaption(Longer);
    // Measured with the label's current font, so both width and height have to follow the new
    // text.
    const SIZE Expected = MeasureText(Label.Font(), Longer);
    EXPECT_GT(Messages, 0);
    EXPECT_EQ(Label.Width(), Expected.cx);
    EXPECT_EQ(Label.Height(), Expected.cy);
    RECT Window;
    GetWindowRect(Wnd, &Window);
    EXPECT_EQ(Window.right - Window.left, Expected.cx);
    EXPECT_EQ(Window.left, Before.left) << "the left edge stays";
    char Buffer[64] = {};
    GetWindowTextA(Wnd, Buffer, sizeof Buffer);
    EXPECT_EQ(Text(Buffer), Longer);
}

struct TAccelCase {
    const char* Caption;
    bool ShowAccelChar;
    // Used only for measuring; the window text is compared with Caption.
    const char* Drawn; // the text as it appears
};

class LabelAccelTest : public LabelTest, public ::testing::WithParamInterface<TAccelCase> {};

TEST_P(LabelAccelTest, AmpersandsFollowShowAccelChar) {
    const TAccelCase& Case = GetParam();
    TLabel& Label = NewLabel(Case.Caption);
    Label.SetShowAccelChar(Case.ShowAccelChar);
    HWND Wnd = Label.Handle();

    // The style is the reverse of the property: SS_NOPREFIX makes the STATIC draw ampersands as
    // they are.
    EXPECT_EQ((StyleOf(Wnd) & SS_NOPREFIX) != 0, !Case.ShowAccelChar);
    char Buffer[64] = {};
    GetWindowTextA(Wnd, Buffer, sizeof Buffer);
    EXPECT_STREQ(Buffer, Case.Caption) << "the window keeps the text as given";
    const SIZE Drawn = MeasureText(Label.Font(), Case.Drawn);
    EXPECT_EQ(Label.Width(), Drawn.cx) << "the fitted width is that of the drawn text";
}

// With accelerators on, a single ampersand disappears and a doubled one shows as one, so "A&&B" is
// as wide as "A&B". With them off, the text is drawn and measured as written.
INSTANTIATE_TEST_SUITE_P(Cases, LabelAccelTest,
                         ::testing::Values(TAccelCase{"&Exit", true, "Exit"}, TAccelCase{"A&&B", true, "A&B"},
                                           TAccelCase{"&Exit", false, "&Exit"},
                                           TAccelCase{"A&&B", false, "A&&B"}));

TEST_F(LabelTest, AccelCharIsUnderlinedNotDrawn) {
    // "&W" draws an underlined W: the underline adds ink below the W that a plain "W" does not have.
    TLabel& Plain = FixedLabel("W", 20, 20);
    // Both labels have the same place, size and font, so the two ink rectangles can be compared
    // directly.
    const RECT PlainInk = PrintClient(Plain.Handle(), Sentinel).Find(IsInk);
    TLabel& Accel = FixedLabel("&W", 20, 20);
    const RECT AccelInk = PrintClient(Accel.Handle(), Sentinel).Find(IsInk);
    EXPECT_EQ(AccelInk.left, PlainInk.left) << "no & is drawn before the W";
    EXPECT_GT(AccelInk.bottom, PlainInk.bottom) << "the W is underlined";
}

TEST_F(LabelTest, FontChangeRefits) {
    TLabel& Label = NewLabel("Computer name");
    // A negative height asks for the height of the characters without the internal leading. The
    // change is made on the font itself, so the label has to hear of it to fit itself again.
    Label.Font().SetHeight(-24);
    const SIZE Expected = MeasureText(Label.Font(), "Computer name");
    EXPECT_EQ(Label.Width(), Expected.cx);
    EXPECT_EQ(Label.Height(), Expected.cy);
    // Changing the label's own font ends its use of the parent's font.
    EXPECT_FALSE(Label.ParentFont());
}

TEST_F(LabelTest, EmptyCaptionKeepsOneLine) {
    TLabel& Label = NewLabel("Text");
    Label.SetCaption("");
    // The height of an empty text would be nothing; the label keeps the height of a line instead.
    EXPECT_EQ(Label.Height(), LineHeight(Label));
}

TEST_F(LabelTest, WithoutAutoSizeTheSizeStays) {
    TLabel& Label = FixedLabel("Short", 120, 30);
    Label.SetCaption("A somewhat longer caption");
    EXPECT_EQ(Label.Width(), 120);
    EXPECT_EQ(Label.Height(), 30);
}

TEST_F(LabelTest, TooWideTextIsCutAtTheRightEdgeNotWrapped) {
    TLabel& Label = FixedLabel("Wide wide wide wide wide", 40, 40);
    HWND Wnd = Label.Handle();
    // The plain left-aligned type would wrap the text at spaces, and this one does not.
    EXPECT_EQ(StyleOf(Wnd) & SS_TYPEMASK, static_cast<DWORD>(SS_LEFTNOWORDWRAP));
    const int Line = LineHeight(Label);

    const TPixels Pixels = PrintClient(Wnd, Sentinel);
    const RECT Ink = Pixels.Find(IsInk);
    // Two of the 40 columns may stay empty, because the cut can fall into the gap between two
    // letters.
    EXPECT_GE(Ink.right, 38) << "the first line runs to the right edge";
    // The bottom of the rectangle is exclusive, so ink on the last row of the first line gives
    // exactly Line.
    EXPECT_LE(Ink.bottom, Line) << "nothing goes onto a second line";
}

TEST_F(LabelTest, CentredWrappedTextInAFixedBoxIsCutAtTheBottom) {
    // The About box's long line: centred, wrapped within 148 by 26.
    TLabel& Label = FixedLabel("", 148, 26);
    Label.SetAlignment(taCenter);
    Label.SetWordWrap(true);
    Label.SetCaption("This program is free for personal use and may be copied as long as it is not changed");
    HWND Wnd = Label.Handle();
    EXPECT_EQ(StyleOf(Wnd) & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    // The text needs more room than 148 by 26, but a label without automatic sizing must not grow.
    EXPECT_EQ(Label.Width(), 148);
    EXPECT_EQ(Label.Height(), 26);

    const int Line = LineHeight(Label);
    const TPixels Pixels = PrintClient(Wnd, Sentinel);
    // Searches the first line only, by cutting the height of a copy of the pixels; the full
    // picture is still needed for the check of the second line.
    const RECT FirstLine = [&] {
        TPixels Top = Pixels;
        Top.Height = Line;
        return Top.Find(IsInk);
    }();
    ASSERT_GT(FirstLine.right, 0);
    // The left margin must match the right one; 3 pixels of slack allow for rounding and the space
    // around the letters.
    EXPECT_NEAR(FirstLine.left, 148 - FirstLine.right, 3) << "centred";
    EXPECT_GT(Pixels.Find(IsInk).bottom, Line) << "wrapped onto a second line";
}

TEST_F(LabelTest, WordWrapWithAutoSizeFollowsOnlyInHeight) {
    TLabel& Label = FixedLabel("", 100, 10);
    // Wrapping goes on before automatic sizing. The other way round, the label would fit its width
    // to the empty caption and lose the 100 pixels that the text is to wrap in.
    Label.SetWordWrap(true);
    Label.SetAutoSize(true);
    Label.SetCaption("one two three four five six seven eight nine ten");
    EXPECT_EQ(Label.Width(), 100);
    const int Line = LineHeight(Label);
    EXPECT_GE(Label.Height(), 2 * Line);
    // The height must be a whole number of lines, with no part of a line left over.
    EXPECT_EQ(Label.Height() % Line, 0);
    const RECT Ink = PrintClient(Label.Handle(), Sentinel).Find(IsInk);
    // Ink in the last line shows that the label did not grow taller than its text needs.
    EXPECT_GT(Ink.bottom, Label.Height() - Line) << "the last line is inside the label";
}

struct TAlignCase {
    const char* Name;
    TAlignment Alignment;
    bool WordWrap;
    // Left ink must start at or after MinLeft, and right ink must end at or before MaxRight.
    int MinLeft, MaxRight; // where the ink of "Hi" lies in a 200 by 20 label
    // Both limits apply to the top of the ink, which tells a vertically centred line from one at
    // the top.
    int MinTop, MaxTop;
};

class LabelAlignTest : public LabelTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(LabelAlignTest, InkLiesWhereTheAlignmentPutsIt) {
    const TAlignCase& Case = GetParam();
    TLabel& Label = FixedLabel("Hi", 200, 20);
    // Changed on a window that exists: the window's style follows.
    Label.Handle();
    Label.SetAlignment(Case.Alignment);
    Label.SetWordWrap(Case.WordWrap);
    const RECT Ink = PrintClient(Label.Handle(), Sentinel).Find(IsInk);
    // Without ink the rectangle is empty, and the limits below would say nothing about the
    // alignment.
    ASSERT_GT(Ink.right, 0);
    EXPECT_GE(Ink.left, Case.MinLeft);
    EXPECT_LE(Ink.right, Case.MaxRight);
    EXPECT_GE(Ink.top, Case.MinTop);
    EXPECT_LE(Ink.top, Case.MaxTop);
}

// The label is 200 wide, so centred ink has to stay within 12 pixels of column 100 and
// right-aligned ink within the last 20. The top is 4 to 8 for the centred single line and 0 to 3
// for the others.
INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignTest,
                         // A centred single line is the one STATIC style that also centres vertically.
                         ::testing::Values(TAlignCase{"Left", taLeftJustify, false, 0, 20, 0, 3},
                                           TAlignCase{"Centre", taCenter, false, 88, 112, 4, 8},
                                           TAlignCase{"Right", taRightJustify, false, 180, 200, 0, 3},
                                           TAlignCase{"LeftWrapped", taLeftJustify, true, 0, 20, 0, 3},
                                           TAlignCase{"CentreWrapped", taCenter, true, 88, 112, 0, 3},
                                           TAlignCase{"RightWrapped", taRightJustify, true, 180, 200, 0, 3}),
                         [](const auto& Info) { return Text(Info.param.Name); });

// Expected is the colour behind the text, whether the label painted it or the parent shows
// through.
struct TBackCase {
    const char* Name;
    bool SetOwnColor;
    bool Transparent;
    COLORREF Expected;
};

class LabelBackTest : public LabelTest, public ::testing::WithParamInterface<TBackCase> {};

TEST_P(LabelBackTest, BackgroundBehindTheText) {
    const TBackCase& Case = GetParam();
    TLabel& Label = FixedLabel("x", 40, 20);
    if (Case.SetOwnColor)
        Label.SetColor(clBlue);
    Label.SetTransparent(Case.Transparent);
    const TPixels Pixels = PrintClient(Label.Handle(), Sentinel);
    // Both points lie clear of the small "x": one near the bottom right corner, one in the top
    // left corner. Sentinel here would mean that the background was not painted at all.
    EXPECT_EQ(Pixels.At(35, 15), Case.Expected);
    EXPECT_EQ(Pixels.At(0, 0), Case.Expected);
}

// The last case sets a colour of its own and transparency together, and transparency wins. The
// casts work because both colours are plain values and not system colour numbers, which would need
// ColorToRGB.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelBackTest,
    ::testing::Values(TBackCase{"ParentColour", false, false, static_cast<COLORREF>(HostColor)},
                      TBackCase{"OwnColour", true, false, static_cast<COLORREF>(clBlue)},
                      TBackCase{"TransparentShowsParent", true, true, static_cast<COLORREF>(HostColor)}),
    [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(LabelTest, ClickRunsOnClick) {
    TLabel& Label = NewLabel("Click me");
    int Clicks = 0;
    TObject* Sender = nullptr;
    // The handler keeps its sender, so the test can check that OnClick is given the label and not
    // the host that received the notification.
    Label.OnClick = [&](TObject* S) {
        ++Clicks;
        Sender = S;
    };
    // What the STATIC sends its parent for a click, with SS_NOTIFY.
    SendMessageA(Host.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Label.Handle()), STN_CLICKED),
                 reinterpret_cast<LPARAM>(Label.Handle()));
    // The message went to the host, so a count of 1 shows that the host passed it on to the label
    // exactly once.
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Sender, &Label);
}

} // namespace
