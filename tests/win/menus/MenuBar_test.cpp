/*
 * Compares the items a menu stores with the Windows menu built from them, first on its own and
 * then on a real window. DescribeMenu turns a Windows menu into text, with "|" between items,
 * brackets round a submenu, "~" for a disabled item and "*" for the default one. The parameterised
 * cases pair a set of items or a change with the text expected. A change must reach the window's
 * bar at once and keep the same menu handle, which the window holds on to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"

namespace {

TEST(MainMenu, StoredBarShowsEachSubmenuWithoutItsLeadingSeparator) {
    TFormStandIn Form;
    auto* Menu = ReadMenu<TMainMenu>(&Form, StoredMainMenu);
    HMENU Bar = Menu->Handle();

    EXPECT_EQ(DescribeMenu(Bar), "&File[E&xit]|&Help[&About...]");
    // Counts through Windows itself, so the result does not rest on DescribeMenu alone.
    ASSERT_EQ(GetMenuItemCount(Bar), 2);
    HMENU File = GetSubMenu(Bar, 0);
    HMENU Help = GetSubMenu(Bar, 1);
    ASSERT_EQ(GetMenuItemCount(File), 1);
    ASSERT_EQ(GetMenuItemCount(Help), 1);
    // The separators are still items of the menu, only not shown.
    ASSERT_EQ(ItemNamed(Menu, "&File")->Count(), 2);
    EXPECT_TRUE(ItemNamed(Menu, "&File")->Items(0)->IsLine());
    // What Windows reports when the shown item is chosen names the stored item.
    EXPECT_EQ(CommandAt(File, 0), ItemNamed(Menu, "E&xit")->Command());
    // Help also stores a separator first, so position 0 on screen is item 1 in the store.
    // Identifiers, not positions, must therefore link the two.
    EXPECT_EQ(CommandAt(Help, 0), ItemNamed(Menu, "&About...")->Command());
    EXPECT_EQ(TMenu::FindItem(CommandAt(File, 0)), ItemNamed(Menu, "E&xit"));
}

struct TShownCase {
    const char* Title;
    std::vector<TItemPlan> Items;
    const char* InMainMenu; // the items as a submenu of the bar entry "&M"
    const char* InPopupMenu;
};

// Found by GoogleTest through its name; without it a failing case would be printed as raw bytes.
void PrintTo(const TShownCase& Case, std::ostream* Out) {
    *Out << Case.Title;
}

class ShownItems : public testing::TestWithParam<TShownCase> {};

TEST_P(ShownItems, MainMenuDropsLeadingSeparatorsOfSubmenusPopupMenuKeepsThem) {
    const TShownCase& Case = GetParam();
    TFormStandIn Form;
    // The same items serve twice: wrapped in the entry "&M" they form a submenu of the bar, and
    // below they are the top level of a popup.
    auto* Bar = ReadMenu<TMainMenu>(&Form, {{"&M", Case.Items}});
    auto* Popup = ReadMenu<TPopupMenu>(&Form, Case.Items);
    EXPECT_EQ(DescribeMenu(Bar->Handle()), Text("&M[") + Case.InMainMenu + "]");
    EXPECT_EQ(DescribeMenu(Popup->Handle()), Case.InPopupMenu);
}

// Leading is judged by what is shown: in HiddenItemAboveLine the hidden "&X" does not count, so
// the bar drops the line after it and shows "&A". Lines after a shown item stay, even at the end.
// In an item's plan the third value false gives "~", the fourth true gives "*", and the fifth
// false hides the item.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownItems,
    testing::Values(
        TShownCase{"OneLeadingLine", {{"-"}, {"E&xit"}}, "E&xit", "-|E&xit"},
        TShownCase{"TwoLeadingLines", {{"-"}, {"-"}, {"&A"}}, "&A", "-|-|&A"},
        TShownCase{"HiddenItemAboveLine", {{"&X", {}, true, false, false}, {"-"}, {"&A"}}, "&A", "-|&A"},
        TShownCase{"LinesAfterAnItem", {{"&A"}, {"-"}, {"&B"}, {"-"}}, "&A|-|&B|-", "&A|-|&B|-"},
        TShownCase{"OnlyLines", {{"-"}, {"-"}}, "", "-|-"},
        TShownCase{"GreyAndDefault", {{"&A", {}, false}, {"&B", {}, true, true}}, "~&A|*&B", "~&A|*&B"},
        TShownCase{"NestedSubmenu", {{"-"}, {"&Sub", {{"-"}, {"&Deep"}}}}, "&Sub[&Deep]", "-|&Sub[-|&Deep]"}),
    [](const testing::TestParamInfo<TShownCase>& Info) { return Info.param.Title; });

// A form's window with the stored menu bar on it, as the form puts it there.
class MenuBarOnWindow : public testing::Test {
protected:
    void SetUp() override {
        // STATIC is a class Windows already has, so none needs registering. The window is never
        // shown, as a menu can be read from a hidden one.
        Window = CreateWindowExA(0, "STATIC", "Bar", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(Window, nullptr);
        Menu = ReadMenu<TMainMenu>(&Form, StoredMainMenu);
        ASSERT_TRUE(SetMenu(Window, Menu->Handle()));
        // Tells the menu which window it is on; later changes need this to reach the right bar.
        Menu->WindowHandle = Window;
    }
    void TearDown() override {
        // The menu takes itself off the window when it goes.
        delete Menu;
        // The window has to be alive for this check, and destroying it first would take an
        // attached menu with it.
        EXPECT_EQ(GetMenu(Window), nullptr);
        DestroyWindow(Window);
    }
    TMenuItem* Item(const Text& Caption) { return ItemNamed(Menu, Caption); }

    TFormStandIn Form;
    HWND Window = nullptr;
    TMainMenu* Menu = nullptr;
};

struct TBarChange {
    const char* Title;
    // Takes the menu as an argument because the cases are listed before any fixture or menu
    // exists.
    std::function<void(TMainMenu* Menu)> Change;
    const char* Shown;
};

void PrintTo(const TBarChange& Case, std::ostream* Out) {
    *Out << Case.Title;
}

class MenuBarChange : public MenuBarOnWindow, public testing::WithParamInterface<TBarChange> {};

TEST_P(MenuBarChange, ShowsOnTheWindowAtOnce) {
    // Kept to show that a change alters the existing bar instead of replacing it by a new one.
    const HMENU Before = Menu->Handle();
    GetParam().Change(Menu);
    EXPECT_EQ(DescribeMenu(GetMenu(Window)), GetParam().Shown);
    EXPECT_EQ(GetMenu(Window), Menu->Handle());
    EXPECT_EQ(Menu->Handle(), Before);
}

// Each case starts from the stored bar, "&File[E&xit]|&Help[&About...]", so the expected text
// differs from that only by the change made.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBarChange,
    testing::Values(
        TBarChange{"CaptionOfCommand", [](TMainMenu* M) { ItemNamed(M, "E&xit")->SetCaption("&Quit"); },
                   "&File[&Quit]|&Help[&About...]"},
        TBarChange{"CaptionOfBarEntry", [](TMainMenu* M) { ItemNamed(M, "&Help")->SetCaption("&Info"); },
                   "&File[E&xit]|&Info[&About...]"},
        TBarChange{"Disabled", [](TMainMenu* M) { ItemNamed(M, "&About...")->SetEnabled(false); },
                   "&File[E&xit]|&Help[~&About...]"},
        TBarChange{"DisabledThenEnabled",
                   [](TMainMenu* M) {
                       // Two changes in a row must cancel out: no "~" may stay behind.
                       ItemNamed(M, "E&xit")->SetEnabled(false);
                       ItemNamed(M, "E&xit")->SetEnabled(true);
                   },
                   "&File[E&xit]|&Help[&About...]"},
        TBarChange{"MadeDefault", [](TMainMenu* M) { ItemNamed(M, "E&xit")->SetDefault(true); },
                   "&File[*E&xit]|&Help[&About...]"},
        TBarChange{"BarEntryHidden", [](TMainMenu* M) { ItemNamed(M, "&File")->SetVisible(false); },
                   "&Help[&About...]"},
        TBarChange{"CommandHiddenAndShownAgain",
                   [](TMainMenu* M) {
                       ItemNamed(M, "&About...")->SetVisible(false);
                       ItemNamed(M, "&About...")->SetVisible(true);
                   },
                   "&File[E&xit]|&Help[&About...]"},
        TBarChange{"LeadingLineBecomesCommand",
                   [](TMainMenu* M) { ItemNamed(M, "&File")->Items(0)->SetCaption("&Open"); },
                   "&File[&Open|E&xit]|&Help[&About...]"},
        TBarChange{"LeadingLineMovedBelowTheCommand",
                   [](TMainMenu* M) {
                       TMenuItem* Help = ItemNamed(M, "&Help");
                       TMenuItem* Line = Help->Items(0);
                       // Remove only detaches the line, which the form still owns, and Add appends
                       // it. The order in Help changes from line, "&About..." to "&About...",
                       // line, so the line no longer leads and is shown.
                       Help->Remove(Line);
                       Help->Add(Line);
                   },
                   "&File[E&xit]|&Help[&About...|-]"},
        TBarChange{"ItemAddedToBar",
                   [](TMainMenu* M) {
                       // Has the same owner as the menu, so the form destroys it and the test need
                       // not.
                       auto* View = new TMenuItem(M->Owner());
                       View->SetCaption("&View");
                       View->SetParentComponent(M);
                   },
                   "&File[E&xit]|&Help[&About...]|&View"}),
    [](const testing::TestParamInfo<TBarChange>& Info) { return Info.param.Title; });

TEST_F(MenuBarOnWindow, BarDestroyedWithItsWindowIsMadeAgainAndPutOnTheNextWindow) {
    // The old handle is kept only to check that it is dead, not to be used again.
    const HMENU First = Menu->Handle();
    // Windows destroys a window's menu with the window.
    DestroyWindow(Window);
    ASSERT_FALSE(IsMenu(First));
    Window = CreateWindowExA(0, "STATIC", "Bar", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(Window, nullptr);
    Menu->WindowHandle = Window;

    // SetMenu is not called for the new window. This change is what makes the menu build a new bar
    // and attach it.
    Item("E&xit")->SetVisible(false);
    EXPECT_NE(GetMenu(Window), nullptr);
    EXPECT_EQ(GetMenu(Window), Menu->Handle());
    // With "E&xit" hidden, only the leading line is left in File, so its submenu is empty while
    // the entry itself stays.
    EXPECT_EQ(DescribeMenu(GetMenu(Window)), "&File[]|&Help[&About...]");
}

} // namespace
