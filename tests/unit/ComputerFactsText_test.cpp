/*
 * Checks the texts made from a Windows platform number and version numbers, with the unknown
 * platforms and the largest values included.
 */
#include <gtest/gtest.h>

#include "ComputerFactsText.h"

namespace {

TEST(ComputerFactsText, NamesEachPlatformAndNoOther) {
    EXPECT_EQ(PlatformText(0), "Win32s on Windows 3.1");
    EXPECT_EQ(PlatformText(1), "Win32 on Windows 95");
    EXPECT_EQ(PlatformText(2), "Windows NT");
    EXPECT_EQ(PlatformText(3), "");
    EXPECT_EQ(PlatformText(0xFFFFFFFFu), "");
}

TEST(ComputerFactsText, WritesEachVersionNumberWholeAndUnsigned) {
    EXPECT_EQ(VersionLine(5, 1, 2600), "Version: 5.1.2600");
    // This build number holds 4 and 10 in its upper bytes and 1998 in its low word; it is written
    // out unmasked.
    EXPECT_EQ(VersionLine(4, 10, 67766222), "Version: 4.10.67766222");
    EXPECT_EQ(VersionLine(0, 0, 0), "Version: 0.0.0");
    EXPECT_EQ(VersionLine(4294967295u, 2147483648u, 65536), "Version: 4294967295.2147483648.65536");
}

} // namespace
