/*
 * Compares the running program's main window, menus, labels and About box with fixed expected
 * values. The tests use ProgramTest as it is and reach the objects through Form1, AboutBox and
 * Application. Styles, window sizes, label fonts and menus are read back from Windows, so a
 * setting kept in an object but not passed on to its window would be noticed.
 */
#include "ProgramTest.h"

namespace {

TEST_F(ProgramTest, TheMenusShowTheirCommandsAndNotTheLeadingSeparators) {
    HMENU Bar = GetMenu(Form1->Handle());
    ASSERT_NE(Bar, nullptr);
    // Each submenu is stored with a line as its first item, N3 and N4, and neither may show; the
    // tray menu below keeps its lines, which stand between items.
    EXPECT_EQ(DescribeMenu(Bar), "&File[E&xit]|&Help[&About...]");
    HMENU Tray = Form1->rcmenu->Handle();
    EXPECT_EQ(DescribeMenu(Tray), "&About|-|*&Restore Main Form|-|&Exit");
}

TEST_F(ProgramTest, TheMainWindowHasItsFixedSizeAndNoMaximiseButton) {
    const LONG Style = GetWindowLongA(Form1->Handle(), GWL_STYLE);
    EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(Style & WS_MINIMIZEBOX);
    EXPECT_TRUE(Style & WS_SYSMENU);
    // The border is of the resizable kind, so the fixed size cannot come from the window style.
    EXPECT_TRUE(Style & WS_THICKFRAME);
    // GetWindowRect gives screen coordinates with the frame and caption included, so the size is
    // the difference of the edges and does not depend on where the window stands.
    RECT Outer;
    GetWindowRect(Form1->Handle(), &Outer);
    EXPECT_EQ(Outer.right - Outer.left, 236);
    EXPECT_EQ(Outer.bottom - Outer.top, 421);
    // For a top-level window this is the owner, not a parent: the main window belongs to the
    // application's own window.
    EXPECT_EQ(GetWindow(Form1->Handle(), GW_OWNER), Application->Handle());
    char Caption[64] = {};
    GetWindowTextA(Form1->Handle(), Caption, sizeof Caption);
    EXPECT_STREQ(Caption, "Computer Quintrel");
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(ProgramTest, TheStoredFormMakesItsComponentsInTheStoredOrder) {
    std::vector<std::string> Names;
    for (int I = 0; I < Form1->ComponentCount(); ++I)
        Names.push_back(Form1->Components(I)->Name());
    // The list is flat because the form owns nested menu items as well; each holder comes just
    // before its items, as in FileMenu, N3, FileExitItem. An extra, missing or swapped component
    // makes the comparison fail.
    const std::vector<std::string> Expected = {"Label1",
                                               "Label3",
                                               "Label2",
                                               "Label4",
                                               "Label5",
                                               "Bevel1",
                                               "Bevel2",
                                               "Bevel3",
                                               "Label6",
                                               "Label7",
                                               "Label8",
                                               "Label9",
                                               "Bevel4",
                                               "Label10",
                                               "acURLLabel1",
                                               "Label11",
                                               "Timer1",
                                               "MainMenu",
                                               "FileMenu",
                                               "N3",
                                               "FileExitItem",
                                               "HelpMenu",
                                               "N4",
                                               "HelpAboutItem",
                                               "abfOneInstance1",
                                               "rcmenu",
                                               "About1",
                                               "N2",
                                               "RestoreMainForm1",
                                               "N1",
                                               "Exit1",
                                               "acTrayIcon1",
                                               "acFormSizeRestrictions1",
                                               "acSystemInfo1"};
    EXPECT_EQ(Names, Expected);
}

TEST_F(ProgramTest, TheLabelsHaveTheirStoredFontsAndPlaces) {
    auto FontOf = [](TLabel* Label) {
        // Starts as zeros, so a label without a font of its own, for which GetObjectA fills in
        // nothing, fails the height checks below.
        LOGFONTA Font{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Label->Handle(), WM_GETFONT, 0, 0)), sizeof Font,
                   &Font);
        return Font;
    };
    for (TLabel* Heading : {Form1->Label3, Form1->Label4, Form1->Label7, Form1->Label9}) {
        const LOGFONTA Font = FontOf(Heading);
        // A positive height measures the whole character cell, while a negative one, such as the
        // -11 below, measures the characters without their internal leading; the sign matters in
        // these comparisons.
        EXPECT_EQ(Font.lfHeight, 20) << Heading->Name();
        EXPECT_EQ(Font.lfWeight, FW_BOLD) << Heading->Name();
        EXPECT_STREQ(Font.lfFaceName, "MS Sans Serif");
    }
    for (TLabel* Value :
         {Form1->Label1, Form1->Label2, Form1->Label6, Form1->Label8, Form1->Label10, Form1->Label11}) {
        const LOGFONTA Font = FontOf(Value);
        EXPECT_EQ(Font.lfHeight, 12) << Value->Name();
        EXPECT_EQ(Font.lfWeight, FW_NORMAL) << Value->Name();
    }
    EXPECT_EQ(FontOf(Form1->Label5).lfHeight, -11) << "the advertising line has the window's font";
    EXPECT_EQ(Form1->Label8->Width(), 197);
    EXPECT_EQ(Form1->Label8->Left(), 16);
    EXPECT_EQ(Form1->Label8->Top(), 232);
    EXPECT_EQ(Form1->acURLLabel1->Caption(), Form1->acURLLabel1->URL);
}

TEST_F(ProgramTest, TheAboutBoxIsAFixedDialogWithItsPictureAtSixtyOneByFiftySeven) {
    RECT Client;
    // A client rectangle starts at 0, 0, so right and bottom are the width and height themselves.
    GetClientRect(AboutBox->Handle(), &Client);
    EXPECT_EQ(Client.right, 210);
    EXPECT_EQ(Client.bottom, 174);
    // The box already has a window at program start but must stay hidden, and it must not have
    // become the main form.
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_NE(Application->MainForm(), AboutBox);
    // The picture starts in the control's corner, and its two sides are checked separately because
    // they differ.
    const RECT Picture = AboutBox->ProgramIcon->DestRect();
    EXPECT_EQ(Picture.left, 0);
    EXPECT_EQ(Picture.top, 0);
    EXPECT_EQ(Picture.right - Picture.left, 61);
    EXPECT_EQ(Picture.bottom - Picture.top, 57);
    EXPECT_EQ(AboutBox->Version->Caption(), "Quintrel !");
    EXPECT_EQ(AboutBox->Label1->Caption(), "Version 1.01");
    EXPECT_EQ(AboutBox->acURLLabel1->URL, Form1->acURLLabel1->URL);
    EXPECT_EQ(AboutBox->OKButton->ModalResult(), mrOk);
    // A default button answers Enter; Cancel is false, so Escape is not tied to this button.
    EXPECT_TRUE(AboutBox->OKButton->Default());
    EXPECT_FALSE(AboutBox->OKButton->Cancel());
}

} // namespace
