/*
 * Reads forms from their text description into a live host window and checks the controls that
 * come out. The first test reads one form with every control class used here, then compares
 * properties, window styles, parents and handlers with the text. The parameterised test reads a
 * form with a single bad setting and expects a reading error with an exact message. Both go
 * through the fixture's Read, which makes the host the root object, and handlers are bound by name
 * from the host's Methods.
 */
#include <gtest/gtest.h>

#include "SeamSwap.h"
#include "TestHost.h"
#include "platform/Seams.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The order of some settings matters to the test. Label1 gets its Caption before its Font.Height,
// so a size fitted at the caption would be wrong for the final font. Timer1 gets OnTimer last,
// when Enabled and Interval already allow it to run.
const char AboutLikeForm[] = R"(object Host: TTestHost
  Color = clWhite
  object Bevel1: TBevel
    Left = 8
    Top = 8
    Width = 150
    Height = 100
    Shape = bsFrame
    Style = bsLowered
  end
  object Label1: TLabel
    Left = 16
    Top = 16
    Width = 10
    Height = 10
    Caption = 'Computer name'
    Font.Height = -16
  end
  object Label5: TLabel
    Left = 16
    Top = 40
    Width = 148
    Height = 26
    Alignment = taCenter
    AutoSize = False
    Caption = 'Free for personal use & more'
    WordWrap = True
    ShowAccelChar = False
    Transparent = True
    Layout = tlTop
  end
  object Panel1: TPanel
    Left = 8
    Top = 120
    Width = 80
    Height = 70
    BevelOuter = bvLowered
    BevelInner = bvNone
    BevelWidth = 2
    object Image1: TImage
      Left = 4
      Top = 4
      Width = 65
      Height = 57
      Picture.Resource = 'TESTPICTURE'
      Stretch = True
      Proportional = True
      Center = False
      Transparent = False
    end
  end
  object Button1: TButton
    Left = 200
    Top = 200
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    Cancel = True
    ModalResult = 1
    OnClick = Button1Click
  end
  object Timer1: TTimer
    Enabled = True
    Interval = 10
    OnTimer = Timer1Timer
  end
end
)";

// While the recorder is in place: the form being read, and whether its timer was armed while its settings
// were still being read.
TComponent* WatchedRoot = nullptr;
bool Armed = false;
bool ArmedWhileReading = false;

// Notes whether Timer1 still carried csReading at the moment of the call, which can't be found out
// once Read has returned. Each call overwrites ArmedWhileReading, so the last one counts. The call
// is passed on to Windows because the test later waits for real ticks.
UINT_PTR WINAPI WatchingSetTimer(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC Proc) {
    TComponent* Timer = WatchedRoot ? WatchedRoot->FindComponent("Timer1") : nullptr;
    Armed = true;
    ArmedWhileReading = Timer && (Timer->ComponentState() & csReading);
    return ::SetTimer(Wnd, Id, Elapse, Proc);
}

class StoredFormTest : public ::testing::Test {
protected:
    StoredFormTest() {
        RegisterStdControls();
        RegisterExtControls();
    }
    void Read(const Text& Source) { TReader(&Host).ReadRootComponent(ParseDfm(Source)); }
    template <class T> T& Find(const char* Name) {
        // The cast gives null both for an unknown name and for a component of another class, so
        // either one throws and fails the test.
        auto* Found = dynamic_cast<T*>(Host.FindComponent(Name));
        if (!Found)
            throw Exception(Format("%s missing", {Name}));
        return *Found;
    }
    TTestHost Host;
};

TEST_F(StoredFormTest, ReadsEveryClassAndItsSettings) {
    int ButtonClicks = 0, Ticks = 0;
    // Handlers must be in Methods before Read, since names are looked up during reading and an
    // unknown one is an error, as the Handler case below shows.
    Host.Methods["Button1Click"] = [&](TObject*) { ++ButtonClicks; };
    Host.Methods["Timer1Timer"] = [&](TObject*) { ++Ticks; };
    WatchedRoot = &Host;
    Armed = ArmedWhileReading = false;
    TSeamSwap<decltype(Seams.SetTimer)> Watch(Seams.SetTimer, WatchingSetTimer);
    Read(AboutLikeForm);
    WatchedRoot = nullptr;
    EXPECT_TRUE(Armed);
    EXPECT_TRUE(ArmedWhileReading) << "armed the moment OnTimer was read";

    auto& Bevel = Find<TBevel>("Bevel1");
    EXPECT_EQ(Bevel.Shape(), bsFrame);
    EXPECT_EQ(Bevel.Style(), bsLowered);
    EXPECT_EQ(StyleOf(Bevel.Handle()) & SS_TYPEMASK, static_cast<DWORD>(SS_ETCHEDFRAME));

    auto& Label1 = Find<TLabel>("Label1");
    // The text stores 10 by 10, but Label1 does not turn AutoSize off, so the stored size has to
    // give way to the measured one. Label5 does turn it off and must keep its 148 by 26.
    const SIZE Fitted = MeasureText(Label1.Font(), "Computer name");
    EXPECT_EQ(Label1.Width(), Fitted.cx) << "fitted once the whole form is read, in its final font";
    EXPECT_EQ(Label1.Height(), Fitted.cy);
    EXPECT_EQ(Label1.Left(), 16);

    auto& Label5 = Find<TLabel>("Label5");
    EXPECT_EQ(Label5.Alignment(), taCenter);
    EXPECT_FALSE(Label5.AutoSize());
    EXPECT_TRUE(Label5.WordWrap());
    EXPECT_FALSE(Label5.ShowAccelChar());
    EXPECT_TRUE(Label5.Transparent());
    EXPECT_EQ(Label5.Layout(), tlTop);
    EXPECT_EQ(Label5.Width(), 148);
    EXPECT_EQ(Label5.Height(), 26);
    // SS_NOPREFIX is how ShowAccelChar = False reaches the static control: without it Windows
    // would take the & in the caption as an accelerator mark and not draw it.
    EXPECT_EQ(StyleOf(Label5.Handle()) & (SS_TYPEMASK | SS_NOPREFIX),
              static_cast<DWORD>(SS_CENTER | SS_NOPREFIX));

    auto& Panel = Find<TPanel>("Panel1");
    EXPECT_EQ(Panel.BevelOuter(), bvLowered);
    EXPECT_EQ(Panel.BevelInner(), bvNone);
    EXPECT_EQ(Panel.BevelWidth(), 2);

    auto& Image = Find<TImage>("Image1");
    // Image1 is found through the host like the others, yet its parent is the panel it is nested
    // in.
    EXPECT_EQ(Image.Parent(), &Panel);
    // This is the picture's own width, which stretching into a control 65 wide must leave alone.
    EXPECT_EQ(Image.Picture().Width(), 100);
    EXPECT_TRUE(Image.Stretch());
    EXPECT_TRUE(Image.Proportional());
    EXPECT_FALSE(Image.Center());
    EXPECT_FALSE(Image.Transparent());

    auto& Button = Find<TButton>("Button1");
    EXPECT_TRUE(Button.Default());
    EXPECT_TRUE(Button.Cancel());
    EXPECT_EQ(Button.ModalResult(), 1);
    // SendMessage returns only after the click has been handled, so the count can be checked
    // without pumping.
    SendMessageA(Button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(ButtonClicks, 1);

    auto& Timer = Find<TTimer>("Timer1");
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 10u);
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 2; }, 2000));
}

struct TBadCase {
    const char* Name;
    const char* ClassName;
    const char* Setting;
    const char* Message;
};

class StoredFormErrorTest : public StoredFormTest, public ::testing::WithParamInterface<TBadCase> {};

TEST_P(StoredFormErrorTest, BadSettingIsAReadingError) {
    const TBadCase& Case = GetParam();
    // Setting becomes the only property line of X1. For the Layout case the object reads "object
    // X1: TLabel" followed by "Layout = 3".
    const Text Source = Format("object Host: TTestHost\n  object X1: %s\n    %s\n  end\nend\n",
                               {Case.ClassName, Case.Setting});
    // Getting past Read is a failure, and an exception of another type is not caught here, so it
    // fails the test as well.
    try {
        Read(Source);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), Case.Message);
    }
}

// The cases cover unknown enumeration names, a number where a name is expected, values out of
// range (BevelWidth 0, Interval -5), and a missing method, resource and property. ModalResult
// accepts the number 1 in the form above but not the name mrOk. Every message starts with the
// component and the full property path, then gives the cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFormErrorTest,
    ::testing::Values(
        TBadCase{"Alignment", "TLabel", "Alignment = taMiddle",
                 "Error reading X1.Alignment: Invalid property value"},
        TBadCase{"Layout", "TLabel", "Layout = 3", "Error reading X1.Layout: Invalid property value"},
        TBadCase{"Shape", "TBevel", "Shape = bsCircle", "Error reading X1.Shape: Invalid property value"},
        TBadCase{"BevelOuter", "TPanel", "BevelOuter = bvDeep",
                 "Error reading X1.BevelOuter: Invalid property value"},
        TBadCase{"BevelWidth", "TPanel", "BevelWidth = 0",
                 "Error reading X1.BevelWidth: Invalid property value"},
        TBadCase{"Interval", "TTimer", "Interval = -5", "Error reading X1.Interval: Invalid property value"},
        TBadCase{"Handler", "TButton", "OnClick = NoSuchHandler",
                 "Error reading X1.OnClick: Method NoSuchHandler not found"},
        TBadCase{"Picture", "TImage", "Picture.Resource = 'NOSUCHPICTURE'",
                 "Error reading X1.Picture.Resource: Resource NOSUCHPICTURE not found"},
        TBadCase{"PictureSetting", "TImage", "Picture.Size = 1",
                 "Error reading X1.Picture.Size: Property Picture.Size does not exist"},
        TBadCase{"ModalResult", "TButton", "ModalResult = mrOk",
                 "Error reading X1.ModalResult: Invalid property value"}),
    [](const auto& Info) { return Text(Info.param.Name); });

} // namespace
