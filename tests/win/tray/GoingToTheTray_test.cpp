// Minimising to the tray and coming back: the icon, the windows, the sounds and the restore item.
#include "TrayTestKit.h"

namespace {

using Events = std::vector<std::string>;

TEST_F(TrayTest, NothingIsInTheTrayBeforeTheFirstMinimiseAndTheItemOffersTheRestore) {
    ShowTestForm();
    // Gives a shell call that comes late, from a queued message, time to be recorded.
    PumpFor(100);
    EXPECT_TRUE(Record.ShellCalls().empty())
        << Record.Events().size() << " calls, the first " << Record.Events().front();
    EXPECT_FALSE(Form->acTrayIcon1->Visible());
    // Set when the stored form was read, while the window was not yet shown.
    EXPECT_TRUE(RestoreItem()->Enabled());
    EXPECT_TRUE(RestoreItem()->Default());
}

TEST_F(TrayTest, MinimisingAddsOneIconWithTheHintAndHidesTheWindowAndItsTaskbarButton) {
    ShowTestForm();
    Minimise();
    const auto Added = Record.Calls(NIM_ADD);
    ASSERT_EQ(Added.size(), 1u);
    // The first layout of NOTIFYICONDATAA in a 32-bit build: six fields of 4 bytes and a tip of 64
    // characters, 24 + 64 = 88.
    EXPECT_EQ(Added[0].Size, 88u);
    EXPECT_EQ(Added[0].Flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(Added[0].Tip, "Quintrel !");
    EXPECT_EQ(Added[0].Icon, Application->Icon().SmallHandle());
    EXPECT_NE(Added[0].Icon, nullptr);
    // The shell's messages go to a window of this program that is not one of its forms.
    ASSERT_TRUE(IsWindow(Added[0].Wnd));
    DWORD Process = 0;
    GetWindowThreadProcessId(Added[0].Wnd, &Process);
    EXPECT_EQ(Process, GetCurrentProcessId());
    EXPECT_NE(Added[0].Wnd, Form->Handle());
    EXPECT_NE(Added[0].Wnd, Application->Handle());

    EXPECT_FALSE(ApplicationShown()) << "the taskbar button stays";
    // Hidden and minimised at once; a double click on the icon hides the application without
    // minimising it.
    EXPECT_TRUE(IsIconic(Application->Handle()));
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(IsWindowVisible(Form->Handle()));
    // The whole list in order: the icon is added before the sound, and nothing else reaches the
    // shell.
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD", "sound Minimize"}));
    // SND_ASYNC returns without waiting for the sound to end; SND_NODEFAULT keeps silent when the
    // sound is not found, instead of playing the default one.
    EXPECT_EQ(LastSoundFlags(), static_cast<DWORD>(SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(RestoreItem()->Enabled());
    EXPECT_TRUE(RestoreItem()->Default());
    EXPECT_TRUE(Form->acTrayIcon1->Visible());
}

TEST_F(TrayTest, TheRestoreItemRunsTheProgramsHandlerFirstThenShowsTheFormWhereItWasAndKeepsTheIcon) {
    ShowTestForm();
    RECT Before{};
    GetWindowRect(Form->Handle(), &Before);
    Minimise();
    // Drops the events of the minimise, so the list below holds those of the restore alone.
    Record.Clear();

    RestoreItem()->Click();
    PumpFor(50);
    EXPECT_EQ(Record.Events(), (Events{"restore handler", "sound RestoreUp"}));
    EXPECT_FALSE(Form->FormShownInHandler) << "the program's handler runs before the form is shown";
    EXPECT_TRUE(ApplicationShown());
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_TRUE(FormShown());
    RECT After{};
    GetWindowRect(Form->Handle(), &After);
    EXPECT_TRUE(EqualRect(&Before, &After))
        << After.left << "," << After.top << " instead of " << Before.left << "," << Before.top;
    // With the form on screen the item has nothing to restore. Since it is no longer the default
    // either, a double click on the icon now hides the form instead of clicking the item.
    EXPECT_FALSE(RestoreItem()->Enabled());
    EXPECT_FALSE(RestoreItem()->Default());
    EXPECT_TRUE(Form->acTrayIcon1->Visible());
}

TEST_F(TrayTest, ASecondMinimiseAddsNoSecondIcon) {
    ShowTestForm();
    Minimise();
    RestoreItem()->Click();
    PumpFor(50);
    // The second minimise has to start from a shown form, or it would prove nothing about the
    // icon.
    ASSERT_TRUE(FormShown());
    Minimise();
    // The record was not cleared, so this is the full run: two minimise sounds but a single
    // NIM_ADD, because the icon stayed after the restore.
    EXPECT_EQ(Record.Events(),
              (Events{"NIM_ADD", "sound Minimize", "restore handler", "sound RestoreUp", "sound Minimize"}));
    EXPECT_FALSE(ApplicationShown());
    EXPECT_FALSE(FormShown());
}

TEST_F(TrayTest, WithoutMinimiseToTrayTheApplicationOnlyMinimises) {
    ShowTestForm();
    // SetOptions replaces the whole set, so naming one option switches minimising to the tray off.
    Form->acTrayIcon1->SetOptions(oDblClickRestore);
    Minimise();
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_TRUE(IsIconic(Application->Handle()));
    EXPECT_TRUE(ApplicationShown()) << "the taskbar button stays";
    // The form keeps its visible state; it is off the screen because the application is minimised.
    EXPECT_TRUE(Form->Visible());
}

TEST_F(TrayTest, WithoutSystemSoundsNothingIsPlayed) {
    ShowTestForm();
    Form->acTrayIcon1->SetPlaySysActionSounds(false);
    Minimise();
    RestoreItem()->Click();
    PumpFor(50);
    // The switch silences both directions, while the icon and the program's handler work as
    // before.
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD", "restore handler"}));
    EXPECT_TRUE(FormShown());
}

TEST_F(TrayTest, OnceTheApplicationIsToldToEndAMinimiseOnlyAddsTheIcon) {
    ShowTestForm();
    Application->Terminate();
    // Terminated is waited for by handling messages, so the minimise below surely meets an
    // application that has been told to end.
    ASSERT_TRUE(PumpUntil([] { return Application->Terminated(); }));
    Minimise();
    // Of the usual steps the icon alone remains: no sound, and neither the form nor the taskbar
    // button is hidden.
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD"}));
    EXPECT_TRUE(ApplicationShown());
    EXPECT_TRUE(Form->Visible());
}

TEST_F(TrayTest, TheRestoreItemLeavesTheWindowAloneOnceTheApplicationIsToldToEnd) {
    ShowTestForm();
    Minimise();
    // Comes after the minimise on purpose: once the application is ending, a minimise would no
    // longer hide the form.
    Application->Terminate();
    ASSERT_TRUE(PumpUntil([] { return Application->Terminated(); }));
    Record.Clear();
    RestoreItem()->Click();
    PumpFor(50);
    // The program's handler still runs; the form stays hidden and no sound plays.
    EXPECT_EQ(Record.Events(), (Events{"restore handler"}));
    EXPECT_FALSE(Form->Visible());
}

} // namespace
