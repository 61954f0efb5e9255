/*
 * Follows a command identifier from a menu item to its click. The fixture reads both stored menus
 * onto one form and gives each item a handler that adds its caption to Clicks; the tests then
 * dispatch identifiers and compare that list. Identifiers come from one range shared by both
 * menus, since a dispatch names no menu.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

namespace {

// The stored menus with every item's click written down as it runs.
class MenuCommands : public testing::Test {
protected:
    void SetUp() override {
        Bar = ReadMenu<TMainMenu>(&Form, StoredMainMenu);
        Tray = ReadMenu<TPopupMenu>(&Form, StoredTrayMenu);
        for (TMenu* Menu : {static_cast<TMenu*>(Bar), static_cast<TMenu*>(Tray)})
            Listen(Menu->Items());
    }
    // Goes down through the submenus, so bar entries and separators get a handler as well as the
    // commands.
    void Listen(TMenuItem* Holder) {
        for (int I = 0; I < Holder->Count(); ++I) {
            TMenuItem* Item = Holder->Items(I);
            Item->OnClick = [this, Item](TObject* Sender) {
                // A sender other than the item itself changes the text, so the comparisons of
                // Clicks check the sender too.
                Clicks.push_back(Item->Caption() + (Sender == Item ? "" : " (wrong sender)"));
            };
            Listen(Item);
        }
    }
    UINT CommandOf(const char* Caption) {
        // Tries the tray first and falls back to the bar. That is unambiguous only while the
        // captions differ, as "&About" and "&About..." do.
        TMenuItem* InTray = SearchItem(Tray, Caption);
        return InTray ? InTray->Command() : ItemNamed(Bar, Caption)->Command();
    }

    TFormStandIn Form;
    TMainMenu* Bar = nullptr;
    TPopupMenu* Tray = nullptr;
    std::vector<Text> Clicks;
};

TEST_F(MenuCommands, EachCommandRunsItsOwnItemsClick) {
    for (const char* Caption : {"E&xit", "&About...", "&About", "&Restore Main Form", "&Exit", "&Help"}) {
        Clicks.clear();
        EXPECT_TRUE(DispatchMenuCommand(CommandOf(Caption))) << Caption;
        EXPECT_EQ(Clicks, std::vector<Text>{Caption});
    }
}

TEST_F(MenuCommands, DisabledItemIsFoundButDoesNothingUntilEnabledAgain) {
    TMenuItem* Restore = ItemNamed(Tray, "&Restore Main Form");
    Restore->SetEnabled(false);
    EXPECT_TRUE(DispatchMenuCommand(Restore->Command()));
    // A direct click has to respect the disabled state as well, not only the dispatch.
    Restore->Click();
    EXPECT_TRUE(Clicks.empty());

    Restore->SetEnabled(true);
    EXPECT_TRUE(DispatchMenuCommand(Restore->Command()));
    EXPECT_EQ(Clicks, std::vector<Text>{"&Restore Main Form"});
}

TEST_F(MenuCommands, CommandThatNoItemHasGivesFalse) {
    // Yields an identifier that was in use a moment ago, to show that destroying an item also ends
    // the search for it.
    auto* Gone = new TMenuItem(&Form);
    const UINT GoneCommand = Gone->Command();
    delete Gone;
    for (UINT Command : {0u, GoneCommand, 0xFFFFu}) {
        EXPECT_FALSE(DispatchMenuCommand(Command)) << Command;
        EXPECT_EQ(TMenu::FindItem(Command), nullptr) << Command;
    }
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuCommands, IdentifiersAreDistinctAndFitInAWmCommand) {
    std::vector<UINT> Seen;
    for (TMenu* Menu : {static_cast<TMenu*>(Bar), static_cast<TMenu*>(Tray)})
        for (int I = 0; I < Menu->Items()->Count(); ++I) {
            TMenuItem* Item = Menu->Items()->Items(I);
            Seen.push_back(Item->Command());
            for (int J = 0; J < Item->Count(); ++J)
                Seen.push_back(Item->Items(J)->Command());
        }
    // The bar has 2 entries with 2 items each, which makes 6, separators included.
    ASSERT_EQ(Seen.size(), 6u + 5u); // the bar's entries with their items, then the tray's items
    for (size_t I = 0; I < Seen.size(); ++I) {
        EXPECT_GT(Seen[I], 2u) << "clear of IDOK and IDCANCEL";
        EXPECT_LE(Seen[I], 0xFFFFu);
        for (size_t J = 0; J < I; ++J)
            EXPECT_NE(Seen[I], Seen[J]);
    }
}

TEST_F(MenuCommands, ClickMayDestroyItsOwnItem) {
    TMenuItem* About = ItemNamed(Tray, "&About");
    const UINT Command = About->Command();
    // Deleting the item also destroys the OnClick that holds this lambda, so the dispatch must not
    // touch the item after the handler returns.
    About->OnClick = [About](TObject*) { delete About; };
    EXPECT_TRUE(DispatchMenuCommand(Command));
    EXPECT_EQ(TMenu::FindItem(Command), nullptr);
    EXPECT_EQ(DescribeMenu(Tray->Handle()), "-|*&Restore Main Form|-|&Exit");
}

} // namespace
