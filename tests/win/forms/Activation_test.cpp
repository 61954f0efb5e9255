/*
 * Checks when a form's activation event is raised as the focus moves between forms. The screen
 * keeps a record of the focused form, and the tests show that the event comes when a form takes
 * the focus while the record names another one or none. A modal show updates that record itself,
 * so opening and closing a modal form raise nothing. Steps during a modal show are scheduled
 * beforehand, because ShowModal returns only once a result is set.
 */
#include "FormsTestKit.h"

namespace {

HWND ActiveWindow() {
    return GetActiveWindow();
}

TEST_F(FormsTest, RaisesTheActivationEventOnceWhenTheFormFirstTakesTheFocus) {
    TMainTestForm* Main = nullptr;
    Application->CreateForm(Main);
    EXPECT_EQ(Main->Activations, 0) << "a form not yet shown has not had the focus";
    Main->Show();
    ASSERT_TRUE(PumpUntil([&] { return Main->Activations > 0; }));
    // Leaves time for a second event to turn up; stopping at the first one would not show that it
    // came once.
    PumpFor(100);
    EXPECT_EQ(Main->Activations, 1);
    EXPECT_EQ(Screen->FocusedForm(), Main);

    // Minimised and restored, hidden and shown again: the record still names the form.
    Application->Minimize();
    ASSERT_TRUE(PumpUntil([] { return IsIconic(Application->Handle()) != FALSE; }));
    Application->Restore();
    ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == Main->Handle(); }));
    Main->Hide();
    PumpFor(50);
    Main->Show();
    ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == Main->Handle(); }));
    PumpFor(100);
    EXPECT_EQ(Main->Activations, 1);
}

TEST_F(FormsTest, ClosingAModalFormPutsTheFocusBackWithoutTheActivationEvent) {
    TMainTestForm* Main = nullptr;
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Main);
    Application->CreateForm(Modal);
    Main->Show();
    ASSERT_TRUE(PumpUntil([&] { return Main->Activations == 1; }));

    // Captured while the modal form is open, as the focus has moved on by the time ShowModal
    // returns.
    HWND FocusDuringShow = nullptr;
    RunLater(150, [&] {
        FocusDuringShow = GetFocus();
        Modal->SetModalResult(mrOk);
    });
    EXPECT_EQ(Modal->ShowModal(), mrOk);
    EXPECT_EQ(FocusDuringShow, Modal->OKButton->Handle())
        << "the modal form opens with its active control focused";
    ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == Main->Handle(); }));
    PumpFor(100);
    EXPECT_EQ(Main->Activations, 1);
    EXPECT_EQ(Modal->Activations, 0) << "the modal show names the form before it takes the focus";
    EXPECT_EQ(Screen->FocusedForm(), Main);
}

TEST_F(FormsTest, EveryMoveFromAModalFormToAFormShownDuringItRaisesTheEvent) {
    TMainTestForm* Main = nullptr;
    TModalTestForm* Modal = nullptr;
    Application->CreateForm(Main);
    Application->CreateForm(Modal);
    Main->Show();
    ASSERT_TRUE(PumpUntil([&] { return Main->Activations == 1; }));
    Main->Hide(); // as in the tray: hidden when the modal show begins, so it stays enabled
    PumpFor(50);

    bool MainEnabledDuringShow = false;
    // Main has one activation from its first show. Showing it over the modal form makes two, and
    // returning to it from the modal form makes three.
    int AfterFirstMove = 0, AfterSecondMove = 0;
    RunLater(100, [&] {
        Main->Show();
        MainEnabledDuringShow = IsWindowEnabled(Main->Handle()) != FALSE;
    });
    // The steps lie 200 ms apart so that each change of focus is handled before the next begins.
    // The count is read before the focus is moved again.
    RunLater(300, [&] {
        AfterFirstMove = Main->Activations;
        SetActiveWindow(Modal->Handle());
    });
    RunLater(500, [&] { SetActiveWindow(Main->Handle()); });
    RunLater(700, [&] {
        // Read before the result is set, so that nothing caused by closing the modal form is
        // counted.
        AfterSecondMove = Main->Activations;
        Modal->SetModalResult(mrOk);
    });
    EXPECT_EQ(Modal->ShowModal(), mrOk);
    EXPECT_TRUE(MainEnabledDuringShow);
    EXPECT_EQ(AfterFirstMove, 2);
    EXPECT_EQ(AfterSecondMove, 3);
    EXPECT_EQ(Modal->Activations, 1) << "the focus came back to the modal form from another form once";
}

} // namespace
