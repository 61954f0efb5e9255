// The mouse on the icon: what the shell's callback messages do to the windows, the item and the menu.
#include "TrayTestKit.h"

namespace {

using Events = std::vector<std::string>;

// The form in the tray after a minimise (the application window minimised and hidden), or shown again.
enum TStart { InTray, ShownWithIcon };

class IconMouseTest : public TrayTest {
protected:
    // Both starts go through a minimise, since that is what adds the icon; ShownWithIcon then
    // restores the form and the icon stays. The record is cleared last, so a test sees its own
    // events and none of the preparation.
    void Bring(TStart Start) {
        ShowTestForm();
        Minimise();
        if (Start == ShownWithIcon) {
            RestoreItem()->Click();
            PumpFor(50);
            ASSERT_TRUE(FormShown());
        } else {
            ASSERT_FALSE(FormShown());
        }
        Record.Clear();
    }
};

TEST_F(IconMouseTest, ADoubleClickBringsBackTheFormFromTheTrayThroughTheRestoreItem) {
    Bring(InTray);
    // In the tray the restore item is enabled and the default, so the double click gives the same
    // events as a click on the item.
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Record.Events(), (Events{"restore handler", "sound RestoreUp"}));
    EXPECT_TRUE(FormShown());
    EXPECT_TRUE(ApplicationShown());
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_FALSE(RestoreItem()->Default());
}

// While the form is shown the restore item is not the default, and the double click hides the form
// itself. Hiding makes the item the default again, which is how the second double click finds its
// way back.
TEST_F(IconMouseTest, ADoubleClickHidesAShownFormAtOnceAndASecondOneBringsItBack) {
    Bring(ShownWithIcon);
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Record.Events(), (Events{"sound Minimize"}));
    EXPECT_FALSE(FormShown());
    EXPECT_FALSE(ApplicationShown()) << "the taskbar button stays";
    EXPECT_FALSE(IsIconic(Application->Handle())) << "hidden without being minimised";
    EXPECT_TRUE(RestoreItem()->Enabled());
    EXPECT_TRUE(RestoreItem()->Default());

    IconMouse(WM_LBUTTONDBLCLK);
    // The record runs on from the first double click, so its sound heads the list.
    EXPECT_EQ(Record.Events(), (Events{"sound Minimize", "restore handler", "sound RestoreUp"}));
    EXPECT_TRUE(FormShown());
    EXPECT_TRUE(ApplicationShown());
    EXPECT_TRUE(Record.Calls(NIM_ADD).empty()) << "the icon stayed all along";
}

TEST_F(IconMouseTest, ADoubleClickOnADisabledDefaultItemDoesNothing) {
    Bring(InTray);
    // The item stays the default while disabled. The double click then neither clicks it nor falls
    // back to showing the form in another way.
    RestoreItem()->SetEnabled(false);
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_FALSE(FormShown());
}

TEST_F(IconMouseTest, ADoubleClickClicksWhicheverItemIsTheDefault) {
    Bring(ShownWithIcon);
    auto* About = Form->rcmenu->Items()->Items(0);
    // Makes sure that position 0 is still the About item before it becomes the default.
    ASSERT_EQ(About->Caption(), "&About");
    About->SetDefault(true);
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Record.Events(), (Events{"about"}));
    // With a default item present the double click goes to that item, and the hiding of a shown
    // form does not happen.
    EXPECT_TRUE(FormShown());
}

// The parameter is the start, so the test runs once from the tray and once with the form shown.
class NoDoubleClickRestoreTest : public IconMouseTest, public testing::WithParamInterface<TStart> {};

TEST_P(NoDoubleClickRestoreTest, ADoubleClickDoesNothing) {
    Bring(GetParam());
    // Leaves out oDblClickRestore. It is set after Bring, so the preparation runs with the form's
    // own options.
    Form->acTrayIcon1->SetOptions(oMinimizeToTray);
    const bool Shown = FormShown();
    IconMouse(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_EQ(FormShown(), Shown);
}

INSTANTIATE_TEST_SUITE_P(Starts, NoDoubleClickRestoreTest, testing::Values(InTray, ShownWithIcon),
                         [](const testing::TestParamInfo<TStart>& Info) {
                             return Info.param == InTray ? "InTray" : "Shown";
                         });

// One mouse message and the state it arrives in; Name ends the test's name.
struct TQuietCase {
    const char* Name;
    UINT Mouse;
    TStart Start;
};

// GoogleTest finds this overload by the type of its argument and prints the name in place of the
// structure's raw bytes.
void PrintTo(const TQuietCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class QuietMouseTest : public IconMouseTest, public testing::WithParamInterface<TQuietCase> {};

// A left click, the other buttons and moves change nothing: no window comes or goes, no sound, no shell
// request, no menu.
TEST_P(QuietMouseTest, ChangesNothing) {
    Bring(GetParam().Start);
    // The two starts differ in all four values, so they are noted beforehand and compared
    // afterwards, not checked against fixed ones.
    const bool Shown = FormShown();
    const bool AppShown = ApplicationShown();
    const bool Enabled = RestoreItem()->Enabled();
    const bool Default = RestoreItem()->Default();
    // Set up before the message: should a menu open after all, Escape closes it, and the test
    // fails on Opened instead of hanging in the menu's loop.
    TMenuDriver Menu({MenuKey(VK_ESCAPE)});
    IconMouse(GetParam().Mouse);
    // About five driver ticks of 20 ms, enough for a menu that opens late to be noticed.
    PumpFor(100);
    EXPECT_FALSE(Menu.Opened());
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_EQ(FormShown(), Shown);
    EXPECT_EQ(ApplicationShown(), AppShown);
    EXPECT_EQ(RestoreItem()->Enabled(), Enabled);
    EXPECT_EQ(RestoreItem()->Default(), Default);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietMouseTest,
                         testing::Values(TQuietCase{"LeftClickInTray", WM_LBUTTONUP, InTray},
                                         TQuietCase{"LeftClickShown", WM_LBUTTONUP, ShownWithIcon},
                                         TQuietCase{"LeftDown", WM_LBUTTONDOWN, InTray},
                                         TQuietCase{"RightDown", WM_RBUTTONDOWN, InTray},
                                         TQuietCase{"RightDoubleClick", WM_RBUTTONDBLCLK, InTray},
                                         TQuietCase{"MiddleUp", WM_MBUTTONUP, InTray},
                                         TQuietCase{"MiddleDoubleClick", WM_MBUTTONDBLCLK, ShownWithIcon},
                                         TQuietCase{"Move", WM_MOUSEMOVE, InTray},
                                         TQuietCase{"MoveShown", WM_MOUSEMOVE, ShownWithIcon}),
                         [](const testing::TestParamInfo<TQuietCase>& Info) { return Info.param.Name; });

// Holds no start, unlike TQuietCase, because Combine below pairs each message with both.
struct TTerminatedCase {
    const char* Name;
    UINT Mouse;
};

void PrintTo(const TTerminatedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TerminatedMouseTest : public IconMouseTest,
                            public testing::WithParamInterface<std::tuple<TTerminatedCase, TStart>> {};

TEST_P(TerminatedMouseTest, IsIgnoredOnceTheApplicationIsToldToEnd) {
    const auto& [Case, Start] = GetParam();
    // Must come before Terminate: a minimise in an ending application adds the icon but leaves the
    // form on screen, so the InTray start could not be reached.
    Bring(Start);
    Application->Terminate();
    ASSERT_TRUE(PumpUntil([] { return Application->Terminated(); }));
    const bool Shown = FormShown();
    const bool Enabled = RestoreItem()->Enabled();
    // Matters most for RightUp, which the quiet cases above leave out: here it must open no menu
    // either.
    TMenuDriver Menu({MenuKey(VK_ESCAPE)});
    IconMouse(Case.Mouse);
    PumpFor(50);
    EXPECT_FALSE(Menu.Opened());
    // Not even the restore handler runs, although a direct click on the item still calls it when
    // the application is ending.
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_EQ(FormShown(), Shown);
    EXPECT_EQ(RestoreItem()->Enabled(), Enabled);
}

// Six messages with two starts make twelve tests.
INSTANTIATE_TEST_SUITE_P(Messages, TerminatedMouseTest,
                         testing::Combine(testing::Values(TTerminatedCase{"DoubleClick", WM_LBUTTONDBLCLK},
                                                          TTerminatedCase{"LeftUp", WM_LBUTTONUP},
                                                          TTerminatedCase{"RightUp", WM_RBUTTONUP},
                                                          TTerminatedCase{"LeftDown", WM_LBUTTONDOWN},
                                                          TTerminatedCase{"RightDown", WM_RBUTTONDOWN},
                                                          TTerminatedCase{"Move", WM_MOUSEMOVE}),
                                          testing::Values(InTray, ShownWithIcon)),
                         [](const auto& Info) {
                             // Joins both parts into one name, for example "DoubleClickInTray" or
                             // "RightUpShown", so every pair has its own.
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) == InTray ? "InTray" : "Shown");
                         });

} // namespace
