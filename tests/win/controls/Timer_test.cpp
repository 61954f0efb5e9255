/*
 * Checks when a TTimer asks Windows for a timer, when its handler runs, and what happens on
 * refusal, on a throwing handler and on destruction. The fixture routes the SetTimer seam through
 * a recorder that logs each call and passes it on, so tests can look at the requests as well as at
 * real ticks. Ticks arrive as window messages, so handlers run only while a test pumps. The call
 * log is shared by the whole file and is emptied for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SeamSwap.h"
#include "TestHost.h"
#include "platform/Seams.h"
#include "platform/vcl/ExtCtrls.h"

namespace {

struct TSetTimerCall {
    HWND Wnd;
    UINT_PTR Id;
    UINT Elapse;
};

// The SetTimer calls made while a test's recorder is in place; each is passed on to Windows.
std::vector<TSetTimerCall> Calls;
std::function<void()> OnSetTimer;

UINT_PTR WINAPI RecordingSetTimer(HWND Wnd, UINT_PTR Id, UINT Elapse, TIMERPROC Proc) {
    Calls.push_back({Wnd, Id, Elapse});
    if (OnSetTimer)
        OnSetTimer();
    return ::SetTimer(Wnd, Id, Elapse, Proc);
}

// Zero is the value by which SetTimer reports failure.
UINT_PTR WINAPI RefusingSetTimer(HWND, UINT_PTR, UINT, TIMERPROC) {
    return 0;
}

class TimerTest : public ::testing::Test {
protected:
    TimerTest() : Recorder(Seams.SetTimer, RecordingSetTimer) {
        // The log outlives the fixture, so without this Calls[0] could belong to an earlier test.
        Calls.clear();
        OnSetTimer = nullptr;
    }
    ~TimerTest() override { OnSetTimer = nullptr; }
    TSeamSwap<decltype(Seams.SetTimer)> Recorder;
};

TEST_F(TimerTest, DefaultsAndNoTimerWithoutHandler) {
    TTimer Timer(nullptr);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 1000u);
    Timer.SetInterval(500);
    Timer.SetEnabled(false);
    Timer.SetEnabled(true);
    EXPECT_TRUE(Calls.empty()) << "nothing to run, so no window timer";
}

TEST_F(TimerTest, BindingOnTimerArmsTimerOneWithTheInterval) {
    TTimer Timer(nullptr);
    Timer.SetOnTimer([](TObject*) {});
    // Nothing has been pumped yet, so this shows that binding the handler arms the timer at once.
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Id, 1u);
    EXPECT_EQ(Calls[0].Elapse, 1000u);
    EXPECT_TRUE(IsWindow(Calls[0].Wnd));
    EXPECT_FALSE(IsWindowVisible(Calls[0].Wnd)) << "its own hidden window";

    // A new interval on a running timer must reach Windows straight away, through a second request
    // for the same window.
    Timer.SetInterval(250);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1].Elapse, 250u);
    EXPECT_EQ(Calls[1].Wnd, Calls[0].Wnd);
}

struct TArmCase {
    const char* Name;
    bool Enabled;
    unsigned Interval;
    bool Bound;
    bool Armed;
};

class TimerArmTest : public TimerTest, public ::testing::WithParamInterface<TArmCase> {};

TEST_P(TimerArmTest, ArmedOnlyWhenAllThreeAllow) {
    const TArmCase& Case = GetParam();
    // Declared outside the block so that the timer is destroyed before the counter its handler
    // writes to.
    int Ticks = 0;
    {
        TTimer Timer(nullptr);
        Timer.SetInterval(Case.Interval);
        Timer.SetEnabled(Case.Enabled);
        if (Case.Bound)
            Timer.SetOnTimer([&](TObject*) { ++Ticks; });
        // An armed case stops waiting at its second tick, with 2000 ms only as the limit. The
        // other cases have to wait out the full 150 ms, long enough for many ticks at an interval
        // of 10.
        PumpUntil([&] { return Ticks >= 2; }, Case.Armed ? 2000 : 150);
        EXPECT_EQ(Ticks >= 2, Case.Armed);
        // A timer that may not run must not even ask Windows for one; the lack of ticks alone
        // would not show that.
        EXPECT_EQ(!Calls.empty(), Case.Armed);
    }
}

// The first case allows everything, and each of the others takes away just one of the three
// conditions.
INSTANTIATE_TEST_SUITE_P(Cases, TimerArmTest,
                         ::testing::Values(TArmCase{"AllSet", true, 10, true, true},
                                           TArmCase{"Disabled", false, 10, true, false},
                                           TArmCase{"ZeroInterval", true, 0, true, false},
                                           TArmCase{"NoHandler", true, 10, false, false}),
                         [](const auto& Info) { return Text(Info.param.Name); });

TEST_F(TimerTest, DisablingStopsTheTicks) {
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    int Ticks = 0;
    Timer.SetOnTimer([&](TObject*) { ++Ticks; });
    ASSERT_TRUE(PumpUntil([&] { return Ticks >= 1; }, 2000));
    Timer.SetEnabled(false);
    // Handles whatever was queued before the count is taken, so a leftover message can't be
    // mistaken for a later tick.
    Pump();
    const int Stopped = Ticks;
    // The condition never holds, so this simply pumps for 100 ms, about ten intervals.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Ticks, Stopped);
    Timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Ticks > Stopped; }, 2000));
}

TEST_F(TimerTest, TicksReachTheHandlerWithTheTimerAsSender) {
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    int Ticks = 0;
    TObject* Sender = nullptr;
    Timer.SetOnTimer([&](TObject* S) {
        ++Ticks;
        Sender = S;
    });
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 3; }, 2000));
    EXPECT_EQ(Sender, &Timer);
}

TEST_F(TimerTest, RefusedTimerRaisesOutOfResources) {
    // Swapped in over the fixture's recorder before the timer exists, so its first request is
    // already refused.
    TSeamSwap<decltype(Seams.SetTimer)> Refuse(Seams.SetTimer, RefusingSetTimer);
    TTimer Timer(nullptr);
    try {
        // The error comes out of the binding itself, so the code that sets the handler is the one
        // that sees it.
        Timer.SetOnTimer([](TObject*) {});
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources& E) {
        EXPECT_EQ(E.Message(), "Not enough timers available");
        EXPECT_STREQ(E.ClassName(), "EOutOfResources");
    }
}

// What the application's error handler was given.
std::vector<Text> HandledErrors;
void RecordError(TObject*) {
    HandledErrors.push_back(DescribeCurrentException().Message);
}

TEST_F(TimerTest, HandlerErrorGoesToTheApplicationAndTheTicksGoOn) {
    HandledErrors.clear();
    TSeamSwap<decltype(ApplicationHandleException)> Handler(ApplicationHandleException, RecordError);
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    int Ticks = 0;
    Timer.SetOnTimer([&](TObject*) {
        // Counted before the throw, so the ticks and the recorded errors must match one to one.
        ++Ticks;
        throw Exception("Tick failed");
    });
    // The exception must not escape from the message loop: it would leave this call and end the
    // test.
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 3; }, 2000));
    ASSERT_GE(HandledErrors.size(), 3u);
    EXPECT_EQ(HandledErrors[0], "Tick failed");
    EXPECT_EQ(HandledErrors.size(), static_cast<size_t>(Ticks));
}

TEST_F(TimerTest, AfterDestructionNoTickAndNoWindow) {
    int Ticks = 0;
    auto Timer = std::make_unique<TTimer>(nullptr);
    Timer->SetInterval(10);
    Timer->SetOnTimer([&](TObject*) { ++Ticks; });
    ASSERT_EQ(Calls.size(), 1u);
    HWND Wnd = Calls[0].Wnd;
    ASSERT_TRUE(PumpUntil([&] { return Ticks >= 1; }, 2000));
    // Let a tick fall due before the timer goes.
    Sleep(30);
    Timer.reset();
    // Taken after the destruction, so the check covers only ticks delivered once the timer is
    // gone.
    const int AtDestruction = Ticks;
    EXPECT_FALSE(IsWindow(Wnd));
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Ticks, AtDestruction);
}

} // namespace
