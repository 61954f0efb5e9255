// The right button on the icon: the tray menu, the restore item's state in it, and the chosen command.
#include "TrayTestKit.h"

namespace {

using Events = std::vector<std::string>;

struct TMenuCase {
    const char* Name;
    bool FromTray;     // else the form is shown, with the icon there from an earlier minimise
    char Typed;        // what the user types into the open menu; 0: Escape
    const char* Shown; // the menu as it opened
    Events AfterLoop;  // what the chosen command did once the loop had handled it
    bool FormShownAtTheEnd;
};

void PrintTo(const TMenuCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TrayMenuTest : public TrayTest, public testing::WithParamInterface<TMenuCase> {};

TEST_P(TrayMenuTest, OpensAtThePointerWithTheRestoreItemFollowingTheWindow) {
    const TMenuCase& Case = GetParam();
    ShowTestForm();
    Minimise();
    if (!Case.FromTray) {
        RestoreItem()->Click();
        PumpFor(50);
        ASSERT_TRUE(FormShown());
        // Whatever state the item had, the menu shows it as the window is.
        RestoreItem()->SetEnabled(true);
        RestoreItem()->SetDefault(true);
    }
    Record.Clear();
    // Nothing of an earlier step may wait in the queue.
    PumpFor(50);
    MSG Stale;
    while (PeekMessageA(&Stale, Form->Handle(), WM_NULL, WM_NULL, PM_REMOVE)) {
    }

    // Under Wine a pointer moved by real input just before (an earlier test's clicks) may still report its
    // old place once: the new place is set until it is read back.
    ASSERT_TRUE(PumpUntil([] {
        SetCursorPos(300, 200);
        PumpFor(20);
        POINT At{};
        GetCursorPos(&At);
        return At.x == 300 && At.y == 200;
    }));
    TMenuDriver Menu({Case.Typed ? MenuChar(Case.Typed) : MenuKey(VK_ESCAPE)});
    Menu.WatchNullFor(Form->Handle());
    SendToIcon(WM_RBUTTONUP);

    ASSERT_TRUE(Menu.Opened());
    EXPECT_EQ(Menu.Shown(), Case.Shown);
    EXPECT_EQ(Menu.Rect().left, 300);
    EXPECT_EQ(Menu.Rect().top, 200);
    if (!Case.FromTray) {
        EXPECT_EQ(Menu.Foreground(), Form->Handle());
    }
    // The message comes once the menu has closed; the chosen command not yet.
    EXPECT_FALSE(Menu.NullQueuedWhileOpen());
    MSG Null;
    EXPECT_TRUE(PeekMessageA(&Null, Form->Handle(), WM_NULL, WM_NULL, PM_REMOVE));
    EXPECT_TRUE(Record.Events().empty());

    PumpFor(100);
    EXPECT_EQ(Record.Events(), Case.AfterLoop);
    EXPECT_EQ(FormShown(), Case.FormShownAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayMenuTest,
    testing::Values(
        TMenuCase{"ClosedInTray", true, 0, "&About|-|*&Restore Main Form|-|E&xit", {}, false},
        TMenuCase{"ClosedShown", false, 0, "&About|-|~&Restore Main Form|-|E&xit", {}, true},
        TMenuCase{"RestoreChosen",
                  true,
                  'r',
                  "&About|-|*&Restore Main Form|-|E&xit",
                  {"restore handler", "sound RestoreUp"},
                  true},
        TMenuCase{"GreyRestoreTyped", false, 'r', "&About|-|~&Restore Main Form|-|E&xit", {}, true},
        TMenuCase{"AboutChosenInTray", true, 'a', "&About|-|*&Restore Main Form|-|E&xit", {"about"}, false},
        TMenuCase{"ExitChosen", false, 'x', "&About|-|~&Restore Main Form|-|E&xit", {"exit"}, true}),
    [](const testing::TestParamInfo<TMenuCase>& Info) { return Info.param.Name; });

TEST_F(TrayTest, TheRightButtonLeavesTheItemAsTheWindowIs) {
    ShowTestForm();
    Minimise();
    RestoreItem()->SetEnabled(false);
    {
        TMenuDriver Menu({MenuKey(VK_ESCAPE)});
        IconMouse(WM_RBUTTONUP);
        ASSERT_TRUE(Menu.Opened());
    }
    EXPECT_TRUE(RestoreItem()->Enabled());
    EXPECT_TRUE(RestoreItem()->Default());

    RestoreItem()->Click();
    PumpFor(50);
    ASSERT_TRUE(FormShown());
    RestoreItem()->SetEnabled(true);
    TMenuDriver Again({MenuKey(VK_ESCAPE)});
    IconMouse(WM_RBUTTONUP);
    ASSERT_TRUE(Again.Opened());
    EXPECT_FALSE(RestoreItem()->Enabled());
    EXPECT_FALSE(RestoreItem()->Default());
}

} // namespace
