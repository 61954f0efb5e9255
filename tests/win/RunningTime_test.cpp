/*
 * Checks that the running time text is taken from the 64-bit tick count where there is one and
 * from the 32-bit count otherwise. Swaps put fakes into the seams and restore the old entries at
 * the end of the test.
 */
#include <gtest/gtest.h>

#include "RunningTime.h"
#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

ULONGLONG Ticks64;
DWORD Ticks32;
ULONGLONG WINAPI FakeTickCount64() {
    return Ticks64;
}
DWORD WINAPI FakeTickCount() {
    return Ticks32;
}

TEST(GetRunningTimeText, ReadsTheSixtyFourBitCountWhereWindowsHasIt) {
    TSeamSwap Swap64(Seams.GetTickCount64, FakeTickCount64);
    TSeamSwap Swap32(Seams.GetTickCount, FakeTickCount);
    Ticks64 = 8640000000ull;
    // Would give 12 seconds if the wrong count were read.
    Ticks32 = 12345;
    EXPECT_EQ(GetRunningTimeText(), "100 Days 0 Hours 0 Minutes 0 Seconds");
}

TEST(GetRunningTimeText, FallsBackToTheThirtyTwoBitCount) {
    // The cast gives both arguments one type, which the template deduction needs.
    TSeamSwap Swap64(Seams.GetTickCount64, static_cast<ULONGLONG(WINAPI*)()>(nullptr));
    TSeamSwap Swap32(Seams.GetTickCount, FakeTickCount);
    Ticks32 = 4294967295u;
    EXPECT_EQ(GetRunningTimeText(), "49 Days 17 Hours 2 Minutes 47 Seconds");
}

TEST(ReadTickCount, AgreesWithTheSystemsTickCount) {
    // Unsigned differences still hold if the 32-bit count wraps between the calls.
    const DWORD Before = GetTickCount();
    const ULONGLONG Read = ReadTickCount();
    const DWORD After = GetTickCount();
    // The low 32 bits are the 32-bit count, read between the two others.
    EXPECT_LE(static_cast<DWORD>(Read) - Before, After - Before);
    // Wine offers GetTickCount64, so the default resolved to it.
    EXPECT_NE(Seams.GetTickCount64, nullptr);
}

} // namespace
