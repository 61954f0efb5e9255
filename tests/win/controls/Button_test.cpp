/*
 * Checks that TButton behaves as a Windows push button and that clicks, modal results and keys
 * lead to the right OnClick. NewButton gives each button a handler that adds its caption to
 * Clicked, so a test can tell which buttons ran and in what order. The key tests post real key
 * messages to the focused window and pump them, while other tests call Click or DialogKey
 * directly.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
    TButton& NewButton(const Text& Caption, int Top) {
        auto* Button = new TButton(&Host);
        Button->SetParent(&Host);
        Button->SetBounds(20, Top, 75, 25);
        Button->SetCaption(Caption);
        // Button is captured by value, because the local pointer is gone by the time the handler
        // runs.
        Button->OnClick = [this, Button](TObject* Sender) {
            EXPECT_EQ(Sender, Button);
            Clicked.push_back(Button->Caption());
        };
        return *Button;
    }
    TTestHost Host;
    std::vector<Text> Clicked;
};

TEST_F(ButtonTest, IsAFocusableButtonWindow) {
    TButton& Button = NewButton("OK", 10);
    HWND Wnd = Button.Handle();
    EXPECT_STRCASEEQ(WindowClassOf(Wnd).c_str(), "Button");
    EXPECT_TRUE(StyleOf(Wnd) & WS_TABSTOP);
    EXPECT_TRUE(Button.CanTabFocus());
    char Buffer[16] = {};
    GetWindowTextA(Wnd, Buffer, sizeof Buffer);
    EXPECT_STREQ(Buffer, "OK");
}

TEST_F(ButtonTest, DefaultIsDrawnAsTheDefaultPushButton) {
    TButton& Button = NewButton("OK", 10);
    // The one handle serves for all three checks, so the style has to change on the existing
    // window.
    HWND Wnd = Button.Handle();
    EXPECT_EQ(StyleOf(Wnd) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    Button.SetDefault(true);
    EXPECT_EQ(StyleOf(Wnd) & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    Button.SetDefault(false);
    EXPECT_EQ(StyleOf(Wnd) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(ButtonTest, MouseClickRunsOnClick) {
    TButton& Button = NewButton("OK", 10);
    // BM_CLICK makes the button act out a press and a release, so the click comes back as the
    // window's own notification.
    SendMessageA(Button.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Clicked, std::vector<Text>{"OK"});
}

TEST(ButtonOnForm, ClickRunsOnClickThenSetsTheFormsModalResult) {
    TForm Form(nullptr);
    auto* Ok = new TButton(&Form);
    Ok->SetParent(&Form);
    Ok->SetModalResult(mrOk);
    auto* Plain = new TButton(&Form);
    Plain->SetParent(&Form);
    // Starts at a value that no button here sets, so a handler that never ran cannot pass for one
    // that saw mrNone.
    TModalResult SeenInOnClick = -1;
    Ok->OnClick = [&](TObject*) { SeenInOnClick = Form.ModalResult(); };

    // A value other than mrNone, so that it would show if the plain button overwrote the result.
    Form.SetModalResult(mrCancel);
    Plain->Click();
    EXPECT_EQ(Form.ModalResult(), mrCancel) << "a button without a modal result leaves the form's alone";
    // Cleared again, so that the handler sees mrNone unless the result is set too early.
    Form.SetModalResult(mrNone);
    Ok->Click();
    EXPECT_EQ(SeenInOnClick, mrNone) << "OnClick runs first";
    EXPECT_EQ(Form.ModalResult(), mrOk);
}

TEST_F(ButtonTest, ClickWithModalResultOutsideAFormStillRunsOnClick) {
    TButton& Button = NewButton("OK", 10);
    Button.SetModalResult(1);
    Button.Click();
    EXPECT_EQ(Clicked, std::vector<Text>{"OK"});
}

struct TKeyCase {
    const char* Name;
    bool SecondIsDefault;
    bool ThirdIsCancel;
    int Focused; // 0..2: that button has the focus; -1: none has
    WORD Key;
    const char* Expected; // caption of the button clicked, or "" for none
};

class ButtonKeyTest : public ButtonTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(ButtonKeyTest, KeyClicksTheRightButton) {
    const TKeyCase& Case = GetParam();
    // A braced list is evaluated from left to right, so the buttons are created in the order of
    // their captions.
    TButton* Buttons[] = {&NewButton("First", 10), &NewButton("Second", 40), &NewButton("Third", 70)};
    Buttons[1]->SetDefault(Case.SecondIsDefault);
    Buttons[2]->SetCancel(Case.ThirdIsCancel);
    HWND HostWnd = Host.Handle();
    SetForegroundWindow(HostWnd);
    SetFocus(Case.Focused >= 0 ? Buttons[Case.Focused]->Handle() : HostWnd);
    Pump();
    // Windows can refuse a change of focus, and the keys would then go to the wrong window.
    ASSERT_EQ(GetFocus(), Case.Focused >= 0 ? Buttons[Case.Focused]->Handle() : HostWnd);

    HWND Target = GetFocus();
    const UINT Scan = MapVirtualKeyA(Case.Key, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code starts at bit 16, so Enter with scan code
    // 0x1C gives 0x001C0001. The release also sets bit 30, key was down before, and bit 31, key is
    // going up. Both are posted so that they pass through the message loop.
    PostMessageA(Target, WM_KEYDOWN, Case.Key, 1 | (Scan << 16));
    PostMessageA(Target, WM_KEYUP, Case.Key, 1 | (Scan << 16) | (1u << 30) | (1u << 31));
    Pump(&Host);

    const std::vector<Text> Expected =
        *Case.Expected ? std::vector<Text>{Case.Expected} : std::vector<Text>{};
    EXPECT_EQ(Clicked, Expected);
}

// Enter goes to the focused button even when another one is the default, and reaches the default
// only when no button has the focus. Escape needs a cancel button and ignores the focus. Space
// works only on a focused button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonKeyTest,
    ::testing::Values(TKeyCase{"EnterOnFocused", false, false, 0, VK_RETURN, "First"},
                      TKeyCase{"EnterOnFocusedBeatsDefault", true, false, 0, VK_RETURN, "First"},
                      TKeyCase{"EnterWithoutFocusClicksDefault", true, false, -1, VK_RETURN, "Second"},
                      TKeyCase{"EnterWithoutFocusOrDefault", false, false, -1, VK_RETURN, ""},
                      TKeyCase{"EscapeWithoutCancel", true, false, 0, VK_ESCAPE, ""},
                      TKeyCase{"EscapeClicksCancel", true, true, 0, VK_ESCAPE, "Third"},
                      TKeyCase{"SpaceOnFocused", true, false, 0, VK_SPACE, "First"},
                      TKeyCase{"SpaceWithoutFocus", true, false, -1, VK_SPACE, ""}),
    [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(ButtonTest, DisabledDefaultAndCancelIgnoreTheirKeys) {
    TButton& Button = NewButton("OK", 10);
    Button.SetDefault(true);
    Button.SetCancel(true);
    Button.SetEnabled(false);
    // False says that the button did not take the key, which leaves it free for others.
    EXPECT_FALSE(Button.DialogKey(VK_RETURN, false));
    EXPECT_FALSE(Button.DialogKey(VK_ESCAPE, false));
    EXPECT_TRUE(Clicked.empty());
}

} // namespace
