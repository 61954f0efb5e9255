/*
 * Checks the text made from a count of milliseconds: days, hours, minutes and seconds, with the
 * rest below a second cut off.
 */
#include <gtest/gtest.h>

#include "RunningTimeText.h"

namespace {

struct TWorkedValue {
    std::uint64_t Milliseconds;
    const char* Expected;
};

// Worked for 4294967295: 49 days take 4233600000 and leave 61367295, 17 hours leave 167295, 2
// minutes leave 47295, which is 47 seconds. The ull on 48 is needed because 48 * 86400000 is too
// large for a 32-bit int.
const TWorkedValue WorkedValues[] = {
    {0, "0 Days 0 Hours 0 Minutes 0 Seconds"},
    {999, "0 Days 0 Hours 0 Minutes 0 Seconds"},
    {1000, "0 Days 0 Hours 0 Minutes 1 Seconds"},
    {60000, "0 Days 0 Hours 1 Minutes 0 Seconds"},
    {86400000ull + 3600000 + 60000 + 1000 + 1, "1 Days 1 Hours 1 Minutes 1 Seconds"},
    {2147483648ull, "24 Days 20 Hours 31 Minutes 23 Seconds"},
    {4294967295ull, "49 Days 17 Hours 2 Minutes 47 Seconds"},
    // Past the 32-bit count the days go on instead of starting again at 0.
    {4294968000ull, "49 Days 17 Hours 2 Minutes 48 Seconds"},
    {8640000000ull, "100 Days 0 Hours 0 Minutes 0 Seconds"},
    {48ull * 86400000 + 23 * 3600000 + 59 * 60000 + 59999, "48 Days 23 Hours 59 Minutes 59 Seconds"},
};

TEST(FormatRunningTime, GivesTheWorkedTexts) {
    for (const auto& Value : WorkedValues)
        EXPECT_EQ(FormatRunningTime(Value.Milliseconds), Value.Expected) << Value.Milliseconds;
}

// With four one-digit numbers the text has 34 characters, and each number of two digits adds one,
// hence 38 for 48, 23, 59 and 59. The loop goes from 23:59:55 on day 0 to four seconds into day 1.
TEST(FormatRunningTime, StaysBetween34And38CharactersWithinTheFirst49Days) {
    EXPECT_EQ(FormatRunningTime(0).size(), 34u);
    EXPECT_EQ(FormatRunningTime(48ull * 86400000 + 23 * 3600000 + 59 * 60000 + 59000).size(), 38u);
    // Every unit boundary of a day, walked in one-second steps around the carries.
    for (std::uint64_t T = 86400000ull - 5000; T < 86400000ull + 5000; T += 1000) {
        const Text S = FormatRunningTime(T);
        EXPECT_GE(S.size(), 34u);
        EXPECT_LE(S.size(), 38u);
    }
}

// One millisecond short of a boundary still shows the lower unit full: 59999 gives 59 seconds, not
// a minute.
TEST(FormatRunningTime, CarriesIntoTheNextUnitAtEachBoundary) {
    EXPECT_EQ(FormatRunningTime(59999), "0 Days 0 Hours 0 Minutes 59 Seconds");
    EXPECT_EQ(FormatRunningTime(3599999), "0 Days 0 Hours 59 Minutes 59 Seconds");
    EXPECT_EQ(FormatRunningTime(3600000), "0 Days 1 Hours 0 Minutes 0 Seconds");
    EXPECT_EQ(FormatRunningTime(86399999), "0 Days 23 Hours 59 Minutes 59 Seconds");
    EXPECT_EQ(FormatRunningTime(86400000), "1 Days 0 Hours 0 Minutes 0 Seconds");
}

} // namespace
