/*
 * Splits a millisecond count into units by dividing and passing on the remainder, which works only
 * from the largest unit down.
 */
#include "RunningTimeText.h"

namespace {
constexpr std::uint64_t MSecsPerDay = 86400000;
constexpr std::uint64_t MSecsPerHour = 3600000;
constexpr std::uint64_t MSecsPerMinute = 60000;
constexpr std::uint64_t MSecsPerSecond = 1000;
} // namespace

// 90061000 leaves 3661000 after the day, 61000 after the hour and 1000 after the minute: "1 Days 1
// Hours 1 Minutes 1 Seconds".
Text FormatRunningTime(std::uint64_t Milliseconds) {
    std::uint64_t T = Milliseconds;
    const std::uint64_t Days = T / MSecsPerDay;
    T %= MSecsPerDay;
    const std::uint64_t Hours = T / MSecsPerHour;
    T %= MSecsPerHour;
    const std::uint64_t Minutes = T / MSecsPerMinute;
    T %= MSecsPerMinute;
    const std::uint64_t Seconds = T / MSecsPerSecond;

    Text Result;
    // Enough for the largest count: 30 characters of words, 12 digits of days and three times two
    // digits.
    Result.reserve(48);
    Result += UIntToStr(Days);
    Result += " Days ";
    Result += UIntToStr(Hours);
    Result += " Hours ";
    Result += UIntToStr(Minutes);
    Result += " Minutes ";
    Result += UIntToStr(Seconds);
    Result += " Seconds";
    return Result;
}
