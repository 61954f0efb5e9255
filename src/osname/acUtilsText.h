// The Windows version classification and the text helpers of acUtils that need no Windows.
#pragma once

#include <cstdint>

#include "platform/vcl/System.h"

enum TacOSVersion : std::uint8_t {
    osUnknown,
    os95,
    os95OSR2,
    os98,
    os98SE,
    osNT3,
    osNT4,
    os2K,
    osME, // never given: kept so that osXP keeps its ordinal
    osXP,
};

// The fields of a version information record that the classification reads.
struct TacVersionRecord {
    std::uint32_t MajorVersion = 0;
    std::uint32_t MinorVersion = 0;
    std::uint32_t PlatformId = 0;
    char CSDVersion[128] = {};
};

constexpr std::uint32_t acPlatformWin32NT = 2;

TacOSVersion ClassifyOSVersion(const TacVersionRecord& Info);
bool IsNTFamily(TacOSVersion Version);

// The service-pack text up to its first zero (all 128 characters when there is none),
// with the blanks and control characters 1..32 removed from both ends.
Text PrepareServicePackText(const char (&CSDVersion)[128]);

// What the operating-system line shows of an NT product name: the name without its first "Microsoft "
// (exact case, blank included); everything else unchanged.
Text StripMicrosoftPrefix(const Text& ProductName);

// Source without its leading occurrences of C.
Text StripLeadingChar(const Text& Source, char C);
