/*
 * Feeds made-up version records to GetOSVersion and IsWinNT through the GetVersionExA seam and
 * checks how they are classified. GiveRecord fills Given, and GiveVersion hands it out while
 * noting the size field and the number of calls; FailVersion refuses instead. The last test leaves
 * the seam alone and compares with the real system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SeamSwap.h"
#include "osname/acUtils.h"
#include "platform/Seams.h"

namespace {

OSVERSIONINFOA Given;
DWORD SizeSeen;
int Calls;

BOOL WINAPI GiveVersion(LPOSVERSIONINFOA Info) {
    ++Calls;
    SizeSeen = Info->dwOSVersionInfoSize;
    const DWORD Size = Info->dwOSVersionInfoSize;
    *Info = Given;
    // Given carries a size of zero, so the caller's own size is put back after the copy.
    Info->dwOSVersionInfoSize = Size;
    return TRUE;
}

BOOL WINAPI FailVersion(LPOSVERSIONINFOA Info) {
    ++Calls;
    SizeSeen = Info->dwOSVersionInfoSize;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

void GiveRecord(DWORD Platform, DWORD Major, DWORD Minor, const char* CSD) {
    std::memset(&Given, 0, sizeof Given);
    Given.dwPlatformId = Platform;
    Given.dwMajorVersion = Major;
    Given.dwMinorVersion = Minor;
    // Copies at most 127 characters, so the last byte stays zero from the memset and the text is
    // always terminated.
    std::memcpy(Given.szCSDVersion, CSD, std::min(std::strlen(CSD), sizeof Given.szCSDVersion - 1));
}

TEST(GetOSVersion, ClassifiesTheRecordThatWindowsGives) {
    TSeamSwap Swap(Seams.GetVersionExA, GiveVersion);
    GiveRecord(2, 5, 1, "Service Pack 3");
    EXPECT_EQ(GetOSVersion(), osXP);
    // 148 is the size of the ANSI record: five DWORDs make 20 bytes, and the service pack text
    // takes 128.
    EXPECT_EQ(SizeSeen, 148u);
    EXPECT_TRUE(IsWinNT());
    GiveRecord(1, 4, 10, " A ");
    EXPECT_EQ(GetOSVersion(), os98SE);
    EXPECT_FALSE(IsWinNT());
}

TEST(GetOSVersion, AsksWindowsAfreshAtEveryCall) {
    TSeamSwap Swap(Seams.GetVersionExA, GiveVersion);
    Calls = 0;
    GiveRecord(2, 4, 0, "");
    EXPECT_EQ(GetOSVersion(), osNT4);
    GiveRecord(2, 6, 1, "");
    EXPECT_FALSE(IsWinNT());
    // One query for GetOSVersion and one for IsWinNT; a remembered answer would leave the count at
    // 1.
    EXPECT_EQ(Calls, 2);
}

TEST(GetOSVersion, AFailedQueryGivesUnknownOutsideTheNTFamily) {
    TSeamSwap Swap(Seams.GetVersionExA, FailVersion);
    EXPECT_EQ(GetOSVersion(), osUnknown);
    EXPECT_FALSE(IsWinNT());
}

TEST(GetOSVersion, PlacesTheRunningWindowsAsItsVersionNumbersSay) {
    OSVERSIONINFOA Info{};
    Info.dwOSVersionInfoSize = sizeof Info;
    ASSERT_TRUE(GetVersionExA(&Info));
    const bool NT = Info.dwPlatformId == 2 && Info.dwMajorVersion >= 3 && Info.dwMajorVersion <= 5;
    EXPECT_EQ(IsWinNT(), NT);
}

} // namespace
