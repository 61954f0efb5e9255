/*
 * Compares the Windows menu behind a menu object with its item tree, without opening the menu on
 * screen. Each test builds items owned by a local form, takes the Handle and checks the one-line
 * picture that DescribeMenu gives. In that picture | parts the items, - is a line, * marks the
 * default item, ~ a disabled one, and brackets hold a submenu. The parameterised cases take the
 * handle before they change an item, so they check an update of the existing menu and not a fresh
 * build.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"

namespace {

const char StoredTrayShows[] = "&About|-|*&Restore Main Form|-|&Exit";

TEST(PopupMenu, StoredTrayMenuShowsEveryItemWithTheDefaultBold) {
    TFormStandIn Form;
    auto* Menu = ReadMenu<TPopupMenu>(&Form, StoredTrayMenu);
    HMENU Handle = Menu->Handle();

    EXPECT_EQ(DescribeMenu(Handle), StoredTrayShows);
    // Stops the test on a wrong count, because the loop below reads exactly five positions.
    ASSERT_EQ(GetMenuItemCount(Handle), 5);
    // TRUE asks for the default item by position, counted from 0, so the third item gives 2; FALSE
    // below asks for the same item's command identifier.
    EXPECT_EQ(GetMenuDefaultItem(Handle, TRUE, 0), 2u);
    EXPECT_EQ(GetMenuDefaultItem(Handle, FALSE, 0), ItemNamed(Menu, "&Restore Main Form")->Command());
    // The two lines are checked as well: each position must hold an identifier that leads back to
    // the very item at that index.
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(TMenu::FindItem(CommandAt(Handle, I)), Menu->Items()->Items(I)) << "position " << I;
    EXPECT_TRUE(Menu->AutoPopup());
}

struct TPopupChange {
    const char* Title;
    std::function<void(TPopupMenu* Menu)> Change;
    const char* Shown;
};

// GoogleTest finds this by argument type, so a failing case prints its title and not the raw bytes
// of the structure.
void PrintTo(const TPopupChange& Case, std::ostream* Out) {
    *Out << Case.Title;
}

class PopupChange : public testing::TestWithParam<TPopupChange> {};

TEST_P(PopupChange, ShowsInTheExistingMenuAtOnce) {
    TFormStandIn Form;
    auto* Menu = ReadMenu<TPopupMenu>(&Form, StoredTrayMenu);
    const HMENU Handle = Menu->Handle();
    GetParam().Change(Menu);
    EXPECT_EQ(DescribeMenu(Handle), GetParam().Shown);
    // Change must not replace the menu: a holder of the earlier handle would go on using the old
    // one.
    EXPECT_EQ(Menu->Handle(), Handle);
}

// The tray component's two states of the restore item, and the other changes an item can take.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupChange,
    testing::Values(
        TPopupChange{"RestoreOffWhileWindowShown",
                     [](TPopupMenu* M) {
                         ItemNamed(M, "&Restore Main Form")->SetEnabled(false);
                         ItemNamed(M, "&Restore Main Form")->SetDefault(false);
                     },
                     "&About|-|~&Restore Main Form|-|&Exit"},
        TPopupChange{"RestoreOnAgainWhileWindowHidden",
                     [](TPopupMenu* M) {
                         ItemNamed(M, "&Restore Main Form")->SetEnabled(false);
                         ItemNamed(M, "&Restore Main Form")->SetDefault(false);
                         ItemNamed(M, "&Restore Main Form")->SetEnabled(true);
                         ItemNamed(M, "&Restore Main Form")->SetDefault(true);
                     },
                     StoredTrayShows},
        TPopupChange{"GreyDefault",
                     [](TPopupMenu* M) { ItemNamed(M, "&Restore Main Form")->SetEnabled(false); },
                     "&About|-|*~&Restore Main Form|-|&Exit"},
        TPopupChange{"DefaultMovesToAnotherItem",
                     [](TPopupMenu* M) { ItemNamed(M, "&Exit")->SetDefault(true); },
                     "&About|-|&Restore Main Form|-|*&Exit"},
        TPopupChange{"Caption", [](TPopupMenu* M) { ItemNamed(M, "&About")->SetCaption("&About Quintrel"); },
                     "&About Quintrel|-|*&Restore Main Form|-|&Exit"},
        TPopupChange{"LineBecomesCommand", [](TPopupMenu* M) { M->Items()->Items(3)->SetCaption("&Help"); },
                     "&About|-|*&Restore Main Form|&Help|&Exit"},
        TPopupChange{"CommandBecomesLine", [](TPopupMenu* M) { ItemNamed(M, "&About")->SetCaption("-"); },
                     "-|-|*&Restore Main Form|-|&Exit"},
        TPopupChange{"FirstItemHiddenLeavesItsLine",
                     [](TPopupMenu* M) { ItemNamed(M, "&About")->SetVisible(false); },
                     "-|*&Restore Main Form|-|&Exit"},
        TPopupChange{"ChangeOfHiddenItemShowsWhenItIsShownAgain",
                     [](TPopupMenu* M) {
                         // The pointer is kept because the caption changes on the way: a new
                         // lookup of "&Exit" after SetCaption would throw.
                         TMenuItem* Exit = ItemNamed(M, "&Exit");
                         Exit->SetVisible(false);
                         Exit->SetEnabled(false);
                         Exit->SetCaption("E&nd");
                         Exit->SetVisible(true);
                     },
                     "&About|-|*&Restore Main Form|-|~E&nd"}),
    [](const testing::TestParamInfo<TPopupChange>& Info) { return Info.param.Title; });

TEST(PopupMenu, ItemsAddedOnceTheHandleExistsAreShown) {
    TFormStandIn Form;
    auto* Menu = new TPopupMenu(&Form);
    auto* About = new TMenuItem(&Form);
    About->SetParentComponent(Menu);
    About->SetCaption("&About");
    // The menu has one item at this point, so "&Exit" joins a Windows menu that already exists,
    // first without a caption, and each later setter has to reach it.
    const HMENU Handle = Menu->Handle();
    auto* Exit = new TMenuItem(&Form);
    Exit->SetParentComponent(Menu);
    Exit->SetCaption("&Exit");
    Exit->SetDefault(true);
    EXPECT_EQ(DescribeMenu(Handle), "&About|*&Exit");
}

TEST(MenuItem, DefaultIsTakenFromTheSiblingsOnly) {
    TFormStandIn Form;
    auto* Menu = ReadMenu<TMainMenu>(
        &Form, {{"&A", {{"&One", {}, true, true}, {"&Two"}}}, {"&B", {{"&Three", {}, true, true}}}});
    // Clears the mark of "&One", which shares the holder "&A", while "&Three" under "&B" keeps its
    // own: one default for each submenu, not for the whole tree.
    ItemNamed(Menu, "&Two")->SetDefault(true);
    EXPECT_FALSE(ItemNamed(Menu, "&One")->Default());
    EXPECT_TRUE(ItemNamed(Menu, "&Three")->Default());
    EXPECT_EQ(DescribeMenu(Menu->Handle()), "&A[&One|*&Two]|&B[*&Three]");
}

} // namespace
