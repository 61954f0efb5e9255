/*
 * Destroys forms, menus and items in different orders and checks that nothing still refers to what
 * is gone. The form owns the menus and items, while the links between holder and item are
 * separate, so either side may go first and must be released by the other. The identifiers are
 * collected beforehand, because they are needed after their items no longer exist.
 */
#include <gtest/gtest.h>

#include "FreedMemoryWatch.h"
#include "MenuFixture.h"

namespace {

// The stored menus on a form, with the commands of every item kept for after they are gone. Freed memory
// is watched for the whole test.
class MenuLifetime : public testing::Test {
protected:
    void SetUp() override {
        // Made on the heap so that a test can destroy it at a moment of its choosing.
        Form = new TFormStandIn;
        Bar = ReadMenu<TMainMenu>(Form, StoredMainMenu);
        Tray = ReadMenu<TPopupMenu>(Form, StoredTrayMenu);
        // Both menus have their Windows menus, as they do once the program runs.
        Bar->Handle();
        Tray->Handle();
        // The form's components include the two menus; the cast lets only the items through.
        for (int I = 0; I < Form->ComponentCount(); ++I)
            if (auto* Item = dynamic_cast<TMenuItem*>(Form->Components(I)))
                Commands.push_back(Item->Command());
        ASSERT_EQ(Commands.size(), 11u);
    }
    void TearDown() override { delete Form; }
    void ExpectNoItemFound() {
        for (UINT Command : Commands)
            EXPECT_EQ(TMenu::FindItem(Command), nullptr) << Command;
    }

    // Declared first and so destroyed last: the watch covers SetUp, the test and TearDown.
    TFreedMemoryWatch Watch;
    TFormStandIn* Form = nullptr;
    TMainMenu* Bar = nullptr;
    TPopupMenu* Tray = nullptr;
    std::vector<UINT> Commands;
};

TEST_F(MenuLifetime, FormDestroysTheItemsBeforeTheirMenus) {
    delete Form;
    // TearDown deletes Form again, which is harmless only for a null pointer.
    Form = nullptr;
    ExpectNoItemFound();
    EXPECT_FALSE(DispatchMenuCommand(Commands.back()));
}

TEST_F(MenuLifetime, MenusDestroyedFirstLeaveTheirItemsInNoMenu) {
    TMenuItem* File = ItemNamed(Bar, "&File");
    TMenuItem* Exit = ItemNamed(Bar, "E&xit");
    TMenuItem* Restore = ItemNamed(Tray, "&Restore Main Form");
    // The items belong to the form and survive this. They were looked up beforehand, since the
    // search needs a living menu.
    delete Bar;
    delete Tray;

    EXPECT_EQ(File->Parent(), nullptr);
    EXPECT_EQ(File->GetParentMenu(), nullptr);
    // Only the link to the menu is cut; a submenu keeps its own items.
    EXPECT_EQ(Exit->Parent(), File);
    EXPECT_EQ(Exit->GetParentMenu(), nullptr);
    EXPECT_EQ(Restore->Parent(), nullptr);
    // Changes to items whose menu is gone touch nothing of it.
    Exit->SetCaption("&Quit");
    Exit->SetVisible(false);
    Restore->SetEnabled(false);
    Restore->SetDefault(false);
    File->Add(new TMenuItem(Form));
    // The items still answer their commands.
    EXPECT_EQ(TMenu::FindItem(Restore->Command()), Restore);
    // Exit was hidden above, and hiding does not stop its command. Restore is disabled, so it is
    // only looked up.
    EXPECT_TRUE(DispatchMenuCommand(Exit->Command()));

    delete Form;
    Form = nullptr;
    ExpectNoItemFound();
}

TEST_F(MenuLifetime, ItemDestroyedWhileItsMenuLivesLeavesTheWindowsMenu) {
    TMenuItem* Exit = ItemNamed(Bar, "E&xit");
    const UINT ExitCommand = Exit->Command();
    delete Exit;
    // The brackets are empty although one item remains: it is the separator, which now leads the
    // submenu and is not shown.
    EXPECT_EQ(DescribeMenu(Bar->Handle()), "&File[]|&Help[&About...]");
    EXPECT_EQ(ItemNamed(Bar, "&File")->Count(), 1);
    EXPECT_EQ(TMenu::FindItem(ExitCommand), nullptr);
    EXPECT_FALSE(DispatchMenuCommand(ExitCommand));

    delete ItemNamed(Tray, "&About");
    EXPECT_EQ(DescribeMenu(Tray->Handle()), "-|*&Restore Main Form|-|&Exit");
}

TEST_F(MenuLifetime, HolderDestroyedBeforeItsItemsLetsGoOfThem) {
    TMenuItem* File = ItemNamed(Bar, "&File");
    TMenuItem* Exit = ItemNamed(Bar, "E&xit");
    delete File;
    EXPECT_EQ(DescribeMenu(Bar->Handle()), "&Help[&About...]");
    EXPECT_EQ(Exit->Parent(), nullptr);
    EXPECT_EQ(Exit->GetParentMenu(), nullptr);
    // Exit is in no menu now, so a new caption must leave the bar as it was.
    Exit->SetCaption("&Quit");
    EXPECT_EQ(DescribeMenu(Bar->Handle()), "&Help[&About...]");
    delete Exit;
    delete Bar;
}

TEST_F(MenuLifetime, ItemMovedToAnotherMenuLeavesTheFirst) {
    TMenuItem* Exit = ItemNamed(Tray, "&Exit");
    // Adding an item that already has a holder moves it, so it must vanish from the tray without a
    // separate Remove.
    ItemNamed(Bar, "&File")->Add(Exit);
    EXPECT_EQ(Exit->GetParentMenu(), Bar);
    EXPECT_EQ(DescribeMenu(Tray->Handle()), "&About|-|*&Restore Main Form|-");
    EXPECT_EQ(DescribeMenu(Bar->Handle()), "&File[E&xit|&Exit]|&Help[&About...]");
    // The moved item no longer depends on its first menu and can be destroyed after it.
    delete Tray;
    delete Exit;
    EXPECT_EQ(DescribeMenu(Bar->Handle()), "&File[E&xit]|&Help[&About...]");
}

TEST(MenuItem, CannotHoldItself) {
    TFormStandIn Form;
    auto* Outer = new TMenuItem(&Form);
    auto* Inner = new TMenuItem(&Form);
    Outer->Add(Inner);
    // Inner already sits in Outer, so this would close a ring. The checks below show that the
    // refused calls changed nothing.
    EXPECT_THROW(Inner->Add(Outer), EInvalidOperation);
    EXPECT_THROW(Inner->Add(Inner), EInvalidOperation);
    EXPECT_EQ(Outer->Parent(), nullptr);
    EXPECT_EQ(Inner->Count(), 0);
}

TEST(MenuItem, NestedInAnythingButAMenuOrAnItemIsAnError) {
    TFormStandIn Form;
    auto* Item = new TMenuItem(&Form);
    // A component like any other, but neither a menu nor an item, so it cannot be a parent here.
    TFormStandIn Other;
    EXPECT_THROW(Item->SetParentComponent(&Other), EInvalidOperation);
    EXPECT_EQ(Item->Parent(), nullptr);
}

} // namespace
