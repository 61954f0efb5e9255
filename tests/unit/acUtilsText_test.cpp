/*
 * Checks how a Windows version record is turned into a value of the system enumeration, and the
 * two text helpers tested beside it. The table runs platform, major, minor and service pack text
 * through the classification; further tests fill the text field by hand to check where reading it
 * stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "osname/acUtilsText.h"

namespace {

// Copies at most one character less than the field holds and leaves out the terminating zero, so
// the record has to start with a zeroed text field.
TacVersionRecord Record(std::uint32_t Platform, std::uint32_t Major, std::uint32_t Minor,
                        const char* CSD = "") {
    TacVersionRecord R;
    R.PlatformId = Platform;
    R.MajorVersion = Major;
    R.MinorVersion = Minor;
    std::memcpy(R.CSDVersion, CSD, std::min(std::strlen(CSD), sizeof R.CSDVersion - 1));
    return R;
}

struct TClassifyCase {
    std::uint32_t Platform, Major, Minor;
    const char* CSD;
    TacOSVersion Expected;
};

// On 4.0 and 4.10 the trimmed text decides: " B" gives os95OSR2, " C" stays os95. The "\xA0" and
// "B" are separate literals because B is a hex digit and would otherwise join the escape.
const TClassifyCase ClassifyCases[] = {
    {2, 3, 10, "", osNT3},
    {2, 3, 51, "B", osNT3},
    {2, 4, 0, "", osNT4},
    {2, 4, 0, "A", osNT4},
    {2, 5, 0, "", os2K},
    {2, 5, 0, "B", os2K},
    {2, 5, 1, "Service Pack 3", osXP},
    {2, 5, 2, "", osXP},
    {2, 6, 0, "", osUnknown},
    {2, 6, 1, "Service Pack 1", osUnknown},
    {2, 6, 2, "", osUnknown},
    {2, 6, 3, "", osUnknown},
    {2, 10, 0, "", osUnknown},
    {2, 2, 0, "", osUnknown},
    {1, 4, 0, "", os95},
    {1, 4, 0, " B", os95OSR2},
    {1, 4, 0, "b", os95},
    {1, 4, 0, " C", os95},
    {1, 4, 0, "A", os95},
    {1, 4, 10, "", os98},
    {1, 4, 10, " A ", os98SE},
    {1, 4, 10, "B", os98},
    {1, 4, 1, "", osUnknown},
    {1, 4, 1, "A", osUnknown},
    {1, 4, 90, "", osUnknown},
    {1, 4, 90, " A ", osUnknown},
    {0, 3, 10, "", osUnknown},
    {0, 4, 0, "", os95},
    // What a failed query leaves: all zero.
    {0, 0, 0, "", osUnknown},
    {1, 4, 0, "\t\nB\r\n", os95OSR2},
    {1, 4, 0,
     "\xA0"
     "B",
     os95},
    {1, 4, 0, "BB", os95},
};

TEST(ClassifyOSVersion, GivesTheWorkedClassifications) {
    for (const auto& C : ClassifyCases) {
        const TacOSVersion Got = ClassifyOSVersion(Record(C.Platform, C.Major, C.Minor, C.CSD));
        EXPECT_EQ(Got, C.Expected) << C.Platform << " " << C.Major << "." << C.Minor << " '" << C.CSD << "'";
        // Platform 2 with major 3 to 5 is the NT family here; 6 and 10 are unknown and therefore
        // outside it.
        EXPECT_EQ(IsNTFamily(Got), C.Platform == 2 && C.Major >= 3 && C.Major <= 5);
    }
}

// osME stands directly before osXP yet is not of the NT family, so a test by ordinal range must
// leave it out.
TEST(ClassifyOSVersion, KeepsTheOrdinalsOfTheEnumeration) {
    EXPECT_EQ(sizeof(TacOSVersion), 1u);
    EXPECT_EQ(static_cast<int>(osUnknown), 0);
    EXPECT_EQ(static_cast<int>(os98SE), 4);
    EXPECT_EQ(static_cast<int>(osME), 8);
    EXPECT_EQ(static_cast<int>(osXP), 9);
    EXPECT_FALSE(IsNTFamily(osME));
}

TEST(ClassifyOSVersion, ReadsTheServicePackTextOnlyUpToItsFirstZero) {
    TacVersionRecord R = Record(1, 4, 0);
    // Copied by length, as a string copy would stop at the zero. If the bytes behind it counted,
    // the text would not be "B".
    std::memcpy(R.CSDVersion, "B\0XYZ", 5);
    EXPECT_EQ(ClassifyOSVersion(R), os95OSR2);
}

TEST(ClassifyOSVersion, TakesAServicePackTextWithoutZeroWhole) {
    TacVersionRecord R = Record(1, 4, 0);
    std::memset(R.CSDVersion, ' ', sizeof R.CSDVersion);
    // The last of the 128 bytes, with no zero anywhere: 127 blanks are trimmed and "B" is left.
    R.CSDVersion[127] = 'B';
    EXPECT_EQ(ClassifyOSVersion(R), os95OSR2);
    // Were the last byte dropped, "B" and blanks would remain and give os95OSR2.
    R.CSDVersion[127] = 'x';
    R.CSDVersion[0] = 'B';
    EXPECT_EQ(ClassifyOSVersion(R), os95);
}

TEST(PrepareServicePackText, TrimsBlanksAndControlCharactersButNotHighOnes) {
    char CSD[128] = " \x01 Service Pack 1\x1F ";
    EXPECT_EQ(PrepareServicePackText(CSD), "Service Pack 1");
    // 0xFF is negative where char is signed, so a signed comparison with the blank would trim it.
    char High[128] = "\x7F"
                     "A\xFF";
    EXPECT_EQ(PrepareServicePackText(High), "\x7F"
                                            "A\xFF");
}

TEST(StripLeadingChar, RemovesEveryLeadingOccurrenceAndNothingElse) {
    EXPECT_EQ(StripLeadingChar("\\\\Software\\Microsoft\\Windows NT\\CurrentVersion", '\\'),
              "Software\\Microsoft\\Windows NT\\CurrentVersion");
    EXPECT_EQ(StripLeadingChar("", '\\'), "");
    EXPECT_EQ(StripLeadingChar("\\\\\\", '\\'), "");
    EXPECT_EQ(StripLeadingChar("Software\\", '\\'), "Software\\");
    EXPECT_EQ(StripLeadingChar("xxAx", 'x'), "Ax");
}

} // namespace
