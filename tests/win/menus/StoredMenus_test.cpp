/*
 * Reads menus from the text of a stored form and checks that the items, their settings and their
 * handlers arrive. SetUp registers the three component classes, then parses the text and reads it
 * into a TMenuForm. The form ties stored names to its own fields and methods through one static
 * table. The tests then follow those fields to the Windows menus and send commands straight to
 * DispatchMenuCommand, without a message queue.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

namespace {

// A form class with the program's two menus and the handlers its stored form binds.
class TMenuForm : public TComponent {
public:
    TMenuForm() : TComponent(nullptr) {}
    const char* ClassName() const override { return "TMenuForm"; }

    // The stored text also names objects such as FileMenu and N3 that have no entry in the table,
    // and reading has to go through all the same.
    bool AssignPublishedField(const Text& Name, TComponent* Component) override {
        return Table().AssignField(*this, Name, Component);
    }
    TNotifyEvent FindPublishedMethod(const Text& Name) override { return Table().FindMethod(*this, Name); }

    void FileExitItemClick(TObject*) { Log.push_back("FileExitItemClick"); }
    void About1Click(TObject*) { Log.push_back("About1Click"); }
    void rcmenuPopup(TObject*) { Log.push_back("rcmenuPopup"); }

    // These stay null until the reader fills them, and they own nothing: the form owns the
    // components as their Owner. A field's name in the table must equal the object's name in the
    // stored text.
    TMainMenu* MainMenu = nullptr;
    TPopupMenu* rcmenu = nullptr;
    TMenuItem* FileExitItem = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* RestoreMainForm1 = nullptr;
    std::vector<Text> Log;

private:
    static const TPublishedTable<TMenuForm>& Table() {
        // Built at the first call and shared by all forms of this class. The entries are member
        // pointers and hold no object, which is why each lookup passes *this.
        static const TPublishedTable<TMenuForm> Fields =
            TPublishedTable<TMenuForm>()
                .Field("MainMenu", &TMenuForm::MainMenu)
                .Field("rcmenu", &TMenuForm::rcmenu)
                .Field("FileExitItem", &TMenuForm::FileExitItem)
                .Field("About1", &TMenuForm::About1)
                .Field("RestoreMainForm1", &TMenuForm::RestoreMainForm1)
                .Method("FileExitItemClick", &TMenuForm::FileExitItemClick)
                .Method("About1Click", &TMenuForm::About1Click)
                .Method("rcmenuPopup", &TMenuForm::rcmenuPopup);
        return Fields;
    }
};

// The nesting of the objects gives the menu tree. N1 is stored hidden, and the restore item is
// both default and disabled, so the pictures in the tests can show that these settings were
// applied.
const char StoredForm[] = "object MenuForm: TMenuForm\r\n"
                          "  object MainMenu: TMainMenu\r\n"
                          "    object FileMenu: TMenuItem\r\n"
                          "      Caption = '&File'\r\n"
                          "      object N3: TMenuItem\r\n"
                          "        Caption = '-'\r\n"
                          "      end\r\n"
                          "      object FileExitItem: TMenuItem\r\n"
                          "        Caption = 'E&xit'\r\n"
                          "        OnClick = FileExitItemClick\r\n"
                          "      end\r\n"
                          "    end\r\n"
                          "    object HelpMenu: TMenuItem\r\n"
                          "      Caption = '&Help'\r\n"
                          "      object N4: TMenuItem\r\n"
                          "        Caption = '-'\r\n"
                          "      end\r\n"
                          "      object HelpAboutItem: TMenuItem\r\n"
                          "        Caption = '&About...'\r\n"
                          "      end\r\n"
                          "    end\r\n"
                          "  end\r\n"
                          "  object rcmenu: TPopupMenu\r\n"
                          "    AutoPopup = False\r\n"
                          "    OnPopup = rcmenuPopup\r\n"
                          "    object About1: TMenuItem\r\n"
                          "      Caption = '&About'\r\n"
                          "      OnClick = About1Click\r\n"
                          "    end\r\n"
                          "    object N2: TMenuItem\r\n"
                          "      Caption = '-'\r\n"
                          "    end\r\n"
                          "    object RestoreMainForm1: TMenuItem\r\n"
                          "      Caption = '&Restore Main Form'\r\n"
                          "      Default = True\r\n"
                          "      Enabled = False\r\n"
                          "    end\r\n"
                          "    object N1: TMenuItem\r\n"
                          "      Caption = '-'\r\n"
                          "      Visible = False\r\n"
                          "    end\r\n"
                          "  end\r\n"
                          "end\r\n";

class StoredMenus : public testing::Test {
protected:
    void SetUp() override {
        // The reader makes objects from the class names in the text, so the classes must be
        // registered before it runs.
        RegisterComponentClass<TMainMenu>("TMainMenu");
        RegisterComponentClass<TPopupMenu>("TPopupMenu");
        RegisterComponentClass<TMenuItem>("TMenuItem");
        TReader(&Form).ReadRootComponent(ParseDfm(StoredForm));
        // A fatal failure in SetUp keeps the test body from running, so no test follows a null
        // menu.
        ASSERT_NE(Form.MainMenu, nullptr);
        ASSERT_NE(Form.rcmenu, nullptr);
    }
    TMenuForm Form;
};

TEST_F(StoredMenus, ItemsJoinTheirHoldersAndTakeTheirSettings) {
    // N3 and N4 stand first in their submenus and are missing from the picture, although the text
    // does not hide them.
    EXPECT_EQ(DescribeMenu(Form.MainMenu->Handle()), "&File[E&xit]|&Help[&About...]");
    // The picture ends at the restore item because N1 after it has Visible = False; *~ shows that
    // Default and Enabled were both taken.
    EXPECT_EQ(DescribeMenu(Form.rcmenu->Handle()), "&About|-|*~&Restore Main Form");
    EXPECT_FALSE(Form.rcmenu->AutoPopup());
    // Owned by the form, not by the menus.
    EXPECT_EQ(Form.FileExitItem->Owner(), &Form);
    EXPECT_EQ(Form.MainMenu->ComponentCount(), 0);
    // The item lies two levels down, so the search for its menu has to climb through FileMenu.
    EXPECT_EQ(Form.FileExitItem->GetParentMenu(), Form.MainMenu);
    EXPECT_EQ(Form.RestoreMainForm1->GetParentMenu(), Form.rcmenu);
}

TEST_F(StoredMenus, BoundHandlersRunOnTheirCommands) {
    EXPECT_TRUE(DispatchMenuCommand(Form.FileExitItem->Command()));
    EXPECT_TRUE(DispatchMenuCommand(Form.About1->Command()));
    // This item has no OnClick and is disabled, yet the call must return true while the log gains
    // no entry: the result does not tell whether a handler ran.
    EXPECT_TRUE(DispatchMenuCommand(Form.RestoreMainForm1->Command()));
    EXPECT_EQ(Form.Log, (std::vector<Text>{"FileExitItemClick", "About1Click"}));
}

// Stands outside the fixture, whose SetUp would first read the complete form, and so registers the
// classes its own text needs.
TEST(StoredMenusErrors, UnknownSettingOfAnItemIsAReadingError) {
    RegisterComponentClass<TPopupMenu>("TPopupMenu");
    RegisterComponentClass<TMenuItem>("TMenuItem");
    TMenuForm Form;
    try {
        TReader(&Form).ReadRootComponent(ParseDfm("object MenuForm: TMenuForm\r\n"
                                                  "  object rcmenu: TPopupMenu\r\n"
                                                  "    object About1: TMenuItem\r\n"
                                                  "      ShortCut = 16449\r\n"
                                                  "    end\r\n"
                                                  "  end\r\n"
                                                  "end\r\n"));
        // Reached only when reading throws nothing; without this line the test would then pass.
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        // The message must name both the object and the setting, so that a faulty entry can be
        // found in a large form.
        EXPECT_EQ(E.Message(), "Error reading About1.ShortCut: Property ShortCut does not exist");
    }
}

} // namespace
