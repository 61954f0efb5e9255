/*
 * Drives the main form's timer handler with tick counts the test chooses and compares the label,
 * the tray hint and the tips sent to the shell. The seams for the clock and the shell point at
 * local functions, which share the queue of readings and the list of tips with the tests.
 */
#include "ProgramTest.h"

#include <deque>

#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

std::deque<ULONGLONG> Readings;
ULONGLONG LastReading;
// Once the queue is empty the last value repeats, so later calls see a clock that stands still.
ULONGLONG WINAPI NextReading() {
    if (!Readings.empty()) {
        LastReading = Readings.front();
        Readings.pop_front();
    }
    return LastReading;
}

std::vector<std::string> Tips;
BOOL WINAPI RecordNotify(DWORD Message, PNOTIFYICONDATAA Data) {
    if (Message == NIM_MODIFY)
        Tips.push_back(Data->szTip);
    return TRUE;
}

class Timer1TimerTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Readings.clear();
        Tips.clear();
    }
    // Members are built before SetUp runs, so the forms are created with both seams already
    // swapped.
    TSeamSwap<decltype(Seams.GetTickCount64)> Ticks{Seams.GetTickCount64, NextReading};
    TSeamSwap<decltype(Seams.Shell_NotifyIconA)> Shell{Seams.Shell_NotifyIconA, RecordNotify};
};

TEST_F(Timer1TimerTest, ReadsTheTickCountTwiceSoLabelAndTooltipMayDifferByASecond) {
    // The label takes the first reading, 59999 / 1000 = 59 seconds; the hint takes the second, 60
    // seconds or one minute.
    Readings = {59999, 60000};
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(Form1->Label1->Caption(), "0 Days 0 Hours 0 Minutes 59 Seconds");
    EXPECT_EQ(Form1->acTrayIcon1->Hint(), "Quintrel: 0 Days 0 Hours 1 Minutes 0 Seconds");
    ASSERT_EQ(Tips.size(), 1u);
    EXPECT_EQ(Tips[0], "Quintrel: 0 Days 0 Hours 1 Minutes 0 Seconds");
}

TEST_F(Timer1TimerTest, LeavesLabelAndShellAloneWhenTheTextsAreTheSame) {
    ShowMainWindow();
    // 4294967 whole seconds are 49 days (4233600), 17 hours (61200), 2 minutes (120) and 47
    // seconds.
    Readings = {4294967295ull, 4294967295ull};
    Form1->Timer1Timer(Form1->Timer1);
    // Paints what the first tick made invalid, so an update region found after the second tick can
    // come from that tick alone.
    UpdateWindow(Form1->Handle());
    UpdateWindow(Form1->Label1->Handle());
    const RECT Before = [] {
        RECT R;
        GetWindowRect(Form1->Label1->Handle(), &R);
        return R;
    }();
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(Tips.size(), 1u) << "an equal hint sends nothing to the shell";
    EXPECT_FALSE(GetUpdateRect(Form1->Label1->Handle(), nullptr, FALSE))
        << "an equal caption repaints nothing";
    RECT After;
    GetWindowRect(Form1->Label1->Handle(), &After);
    EXPECT_TRUE(EqualRect(&Before, &After));
    EXPECT_EQ(Form1->Label1->Caption(), "49 Days 17 Hours 2 Minutes 47 Seconds");
}

TEST_F(Timer1TimerTest, TicksFromTheStoredTimerOnceASecond) {
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 1000u);
    EXPECT_EQ(Form1->Label1->Caption(), "00:00:00") << "before the first tick";
    Readings = {8640000000ull};
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1->Caption() != "00:00:00"; }, 2500));
    EXPECT_EQ(Form1->Label1->Caption(), "100 Days 0 Hours 0 Minutes 0 Seconds");
    EXPECT_EQ(Form1->acTrayIcon1->Hint(), "Quintrel: 100 Days 0 Hours 0 Minutes 0 Seconds");
}

} // namespace
