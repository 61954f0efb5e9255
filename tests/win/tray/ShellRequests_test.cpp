// What the shell is asked and when: the hint, explorer starting again, the end of the session, the end of
// the component.
#include "TrayTestKit.h"

namespace {

using Events = std::vector<std::string>;

// The first SetHint fixes the stored text before the icon exists, and Clear drops whatever it and
// the minimise asked. Only the second call, made with the icon present and the same text, is
// judged.
TEST_F(TrayTest, AHintEqualToTheStoredOneAsksTheShellNothing) {
    ShowTestForm();
    Form->acTrayIcon1->SetHint("Quintrel !");
    Minimise();
    Record.Clear();
    Form->acTrayIcon1->SetHint("Quintrel !");
    EXPECT_TRUE(Record.ShellCalls().empty());
}

TEST_F(TrayTest, ANewHintIsKeptBeforeTheIconIsThereAndTheIconIsAddedWithIt) {
    ShowTestForm();
    // The icon is not there yet: the shell refuses the change, the component keeps the text.
    Form->acTrayIcon1->SetHint("Up 1 minute");
    ASSERT_EQ(Record.Calls(NIM_MODIFY).size(), 1u);
    EXPECT_EQ(Form->acTrayIcon1->Hint(), "Up 1 minute");
    Minimise();
    const auto Added = Record.Calls(NIM_ADD);
    ASSERT_EQ(Added.size(), 1u);
    EXPECT_EQ(Added[0].Tip, "Up 1 minute");
}

// Hint and Reaches differ only when the hint is longer than the 63 characters that fit before the
// terminator in a 64-byte tip.
struct THintCase {
    const char* Name;
    std::string Hint;
    std::string Reaches; // the tip the shell is given
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the structure's raw bytes.
void PrintTo(const THintCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class HintTest : public TrayTest, public testing::WithParamInterface<THintCase> {};

TEST_P(HintTest, ReachesTheShellAtOnceInTheFirstFormOfTheRequest) {
    ShowTestForm();
    Minimise();
    Record.Clear();
    Form->acTrayIcon1->SetHint(GetParam().Hint);
    const auto Modified = Record.Calls(NIM_MODIFY);
    // One call in all and one NIM_MODIFY together rule out a removal and a fresh add as the way to
    // change the tip.
    ASSERT_EQ(Record.ShellCalls().size(), 1u);
    ASSERT_EQ(Modified.size(), 1u);
    // In a 32-bit build the first form is six four-byte fields, 24 bytes, followed by the 64-byte
    // tip, which makes 88.
    EXPECT_EQ(Modified[0].Size, 88u);
    // The tip flag stands alone, so the shell leaves the icon's picture and callback message as
    // they are.
    EXPECT_EQ(Modified[0].Flags, static_cast<UINT>(NIF_TIP));
    EXPECT_EQ(Modified[0].Wnd, IconWindow());
    EXPECT_EQ(Modified[0].Tip, GetParam().Reaches);
    // The component keeps the whole text.
    EXPECT_EQ(Form->acTrayIcon1->Hint(), GetParam().Hint);
}

// The lengths sit around the limit. Of63 passes whole, Of64 loses only its closing X, and Of70
// keeps its 60 letters and the first three digits: 60 + 3 = 63. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintTest,
    testing::Values(THintCase{"Short", "Up 2 days", "Up 2 days"}, THintCase{"Empty", "", ""},
                    THintCase{"Of63", std::string(63, 'a'), std::string(63, 'a')},
                    THintCase{"Of64", std::string(63, 'b') + "X", std::string(63, 'b')},
                    THintCase{"Of70", std::string(60, 'c') + "1234567890", std::string(60, 'c') + "123"}),
    [](const testing::TestParamInfo<THintCase>& Info) { return Info.param.Name; });

TEST_F(TrayTest, WithoutShowHintTheIconHasNoTooltipAndHintChangesAskNothing) {
    ShowTestForm();
    Form->acTrayIcon1->SetShowHint(false);
    // Drops whatever switching the tooltip off asked of the shell, so that the next check sees the
    // hint change alone.
    Record.Clear();
    Form->acTrayIcon1->SetHint("Not shown");
    EXPECT_TRUE(Record.ShellCalls().empty());
    Minimise();
    ASSERT_EQ(Record.Calls(NIM_ADD).size(), 1u);
    EXPECT_EQ(Record.Calls(NIM_ADD)[0].Tip, "");
    Record.Clear();
    // Switching the tooltip back on must send the text that was set while it was off, which shows
    // that the text was stored and not discarded.
    Form->acTrayIcon1->SetShowHint(true);
    ASSERT_EQ(Record.Calls(NIM_MODIFY).size(), 1u);
    EXPECT_EQ(Record.Calls(NIM_MODIFY)[0].Tip, "Not shown");
}

TEST_F(TrayTest, ExplorerStartingAgainGetsThePresentIconAddedAgain) {
    ShowTestForm();
    Minimise();
    // Changed after the icon was added, so an add that repeated the text of the first request
    // would fail the tip check below.
    Form->acTrayIcon1->SetHint("After the restart");
    Record.Clear();
    AnnounceTaskbarCreated();
    const auto Added = Record.Calls(NIM_ADD);
    ASSERT_EQ(Record.ShellCalls().size(), 1u);
    ASSERT_EQ(Added.size(), 1u);
    EXPECT_EQ(Added[0].Tip, "After the restart");
    // A restarted explorer knows nothing of the icon, so the callback message, the picture and the
    // tip must all be sent again.
    EXPECT_EQ(Added[0].Flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(Added[0].Wnd, IconWindow());
    EXPECT_FALSE(FormShown()) << "the form stays in the tray";
}

TEST_F(TrayTest, ExplorerStartingAgainAddsNoIconThatWasNotThere) {
    ShowTestForm();
    Minimise();
    // Agreeing to end the session takes the icon away, while its window goes on receiving the
    // announcement.
    ASSERT_TRUE(AskToEndSession());
    Record.Clear();
    AnnounceTaskbarCreated();
    EXPECT_TRUE(Record.ShellCalls().empty());
}

// FromTray false means that the form was restored before the question; its icon is still there, so
// NIM_DELETE is expected in both cases but the restore sound only in one.
struct TSessionCase {
    const char* Name;
    bool FromTray;
    Events Asked; // what the question did
};

void PrintTo(const TSessionCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class EndSessionTest : public TrayTest, public testing::WithParamInterface<TSessionCase> {};

TEST_P(EndSessionTest, TheQuestionRemovesTheIconBringsTheFormBackAndIsAnsweredYes) {
    ShowTestForm();
    Minimise();
    if (!GetParam().FromTray) {
        RestoreItem()->Click();
        PumpFor(50);
    }
    // The minimise and the optional restore have recorded events of their own; without this they
    // would be counted as the question's.
    Record.Clear();
    EXPECT_TRUE(AskToEndSession());
    PumpFor(50);
    EXPECT_EQ(Record.Events(), GetParam().Asked);
    const auto Deleted = Record.Calls(NIM_DELETE);
    ASSERT_EQ(Deleted.size(), 1u);
    EXPECT_EQ(Deleted[0].Wnd, IconWindow());
    // FirstAdded is not null here, because Minimise added the icon and Clear keeps that first
    // request.
    EXPECT_EQ(Deleted[0].Id, Record.FirstAdded()->Id);
    EXPECT_EQ(Deleted[0].Size, 88u);
    EXPECT_TRUE(FormShown());
    EXPECT_TRUE(ApplicationShown());
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_FALSE(Form->acTrayIcon1->Visible());

    // The log-off was called off: the program goes on, and the next minimise puts the icon back.
    Record.Clear();
    Minimise();
    // A second NIM_ADD shows that the removal was not final: the component must notice that its
    // icon is gone and add it anew.
    EXPECT_EQ(Record.Events(), (Events{"NIM_ADD", "sound Minimize"}));
    EXPECT_FALSE(FormShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, EndSessionTest,
                         testing::Values(TSessionCase{"InTray", true, {"NIM_DELETE", "sound RestoreUp"}},
                                         TSessionCase{"Shown", false, {"NIM_DELETE"}}),
                         [](const testing::TestParamInfo<TSessionCase>& Info) { return Info.param.Name; });

// The record is not cleared after the form is shown, so the empty list covers the showing as well
// as the question.
TEST_F(TrayTest, TheQuestionBeforeAnyMinimiseAsksTheShellNothing) {
    ShowTestForm();
    EXPECT_TRUE(AskToEndSession());
    PumpFor(50);
    EXPECT_TRUE(Record.Events().empty());
    EXPECT_TRUE(FormShown());
}

} // namespace
