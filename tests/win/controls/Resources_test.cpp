/*
 * Checks that changing a label's caption, directly and from timer ticks, uses up no GDI or USER
 * objects. Each handle table is filled until creation fails, a known number of entries is given
 * back, the captions are changed, and the entries still free are counted. The window is asked for
 * before the filling, and the counting is done while the fillers still hold their handles;
 * otherwise the counts would not show what the run consumed. Errors raised along the way are
 * collected through the application's exception hook.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// GetGuiResources is a stub under Wine 8 (0, ERROR_CALL_NOT_IMPLEMENTED), but its handle tables are finite:
// filled up to a few spare entries, the spare count left afterwards shows what a run consumed.
class THandleTableFill {
public:
    using TCreate = std::function<HANDLE()>;
    using TDestroy = std::function<void(HANDLE)>;
    THandleTableFill(TCreate Create, TDestroy Destroy, int Spare) : FCreate(Create), FDestroy(Destroy) {
        while (FHeld.size() < Limit) {
            HANDLE Handle = FCreate();
            if (!Handle)
                break;
            FHeld.push_back(Handle);
        }
        // Decided before the spares are released. Reaching Limit means creation never failed, so
        // the table is not known to be full and the spare count would prove nothing.
        Filled = FHeld.size() < Limit;
        for (int I = 0; I < Spare && !FHeld.empty(); ++I) {
            FDestroy(FHeld.back());
            FHeld.pop_back();
        }
    }
    ~THandleTableFill() {
        for (HANDLE Handle : FHeld)
            FDestroy(Handle);
    }
    THandleTableFill(const THandleTableFill&) = delete;
    THandleTableFill& operator=(const THandleTableFill&) = delete;

    // How many entries are still free.
    int Free() {
        std::vector<HANDLE> Probe;
        // Creates until the table is full again, then gives it all back, so counting itself
        // consumes nothing.
        while (HANDLE Handle = FCreate())
            Probe.push_back(Handle);
        for (HANDLE Handle : Probe)
            FDestroy(Handle);
        return static_cast<int>(Probe.size());
    }
    bool Filled = false;

private:
    static constexpr size_t Limit = 400000;
    TCreate FCreate;
    TDestroy FDestroy;
    std::vector<HANDLE> FHeld;
};

std::vector<Text> HandledErrors;
void RecordError(TObject*) {
    HandledErrors.push_back(DescribeCurrentException().Message);
}

TEST(Resources, CaptionChangesAndTimerTicksConsumeNoGdiOrUserObjects) {
    TTestHost Host;
    auto* Label = new TLabel(&Host);
    Label->SetParent(&Host);
    Label->SetCaption("Running time");
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    int Ticks = 0;
    Host.Handle();
    Pump();
    HandledErrors.clear();
    auto SavedHandler = ApplicationHandleException;
    ApplicationHandleException = RecordError;

    constexpr int Spare = 300;
    int GdiFree = 0, UserFree = 0;
    {
        THandleTableFill Gdi([] { return static_cast<HANDLE>(CreatePen(PS_SOLID, 1, 0)); },
                             [](HANDLE Pen) { DeleteObject(static_cast<HGDIOBJ>(Pen)); }, Spare);
        THandleTableFill User([] { return static_cast<HANDLE>(CreateMenu()); },
                              [](HANDLE Menu) { DestroyMenu(static_cast<HMENU>(Menu)); }, Spare);
        ASSERT_TRUE(Gdi.Filled);
        ASSERT_TRUE(User.Filled);

        // A leak of one object per change would use up the 300 spares well before the 1000th
        // change. The captions vary in length, 2 giving "2" and 3 giving "-3000", so the fitted
        // width keeps changing.
        for (int I = 0; I < 1000; ++I)
            Label->SetCaption(IntToStr(I % 3 ? I : -I * 1000));
        Timer.SetOnTimer([&](TObject*) { Label->SetCaption(Format("%s s", {IntToStr(++Ticks)})); });
        EXPECT_TRUE(PumpUntil([&] { return Ticks >= 100; }, 10000));
        Timer.SetEnabled(false);
        Pump();
        GdiFree = Gdi.Free();
        UserFree = User.Free();
    }
    ApplicationHandleException = SavedHandler;

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(HandledErrors.empty()) << HandledErrors.front();
    // A few one-off objects (a cached DC, a font) may be made on first use; a leak per change would use up
    // all.
    EXPECT_GE(GdiFree, Spare - 10);
    EXPECT_GE(UserFree, Spare - 10);
    EXPECT_EQ(Label->Width(), MeasureText(Label->Font(), Label->Caption()).cx);
}

} // namespace
