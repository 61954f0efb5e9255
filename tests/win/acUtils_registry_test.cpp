/*
 * Writes raw bytes as values of a registry key and checks the text that RegReadString makes of
 * them. Write goes through the handle that the fixture holds, while Read names the key by its
 * path, so the function under test has to open it itself. One table covers the value types and the
 * size limit; the other tests cover missing keys and values, backslashes in the path, repeated
 * reads and a key that may only be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <sddl.h>

#include "osname/acUtils.h"

namespace {

// A key of this test process under HKEY_CURRENT_USER, removed again at the end.
class RegReadStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time from sharing a key.
        Path = "Software\\QuintrelTests\\Registry-" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &Key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(Key);
        RegDeleteKeyA(HKEY_CURRENT_USER, Path.c_str());
    }
    // Stores exactly the bytes of Data and adds no terminator; a case that wants one passes its
    // text through Zeroed.
    void Write(const char* Name, DWORD Type, const std::string& Data) {
        ASSERT_EQ(RegSetValueExA(Key, Name, 0, Type, reinterpret_cast<const BYTE*>(Data.data()),
                                 static_cast<DWORD>(Data.size())),
                  ERROR_SUCCESS);
    }
    Text Read(const char* Name) { return RegReadString(Path, Name, HKEY_CURRENT_USER); }
    // Our handle keeps the right to change the rights, so the key can be opened up again and removed.
    void SetKeyAccess(const char* Sddl) {
        PSECURITY_DESCRIPTOR Descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(Sddl, SDDL_REVISION_1, &Descriptor,
                                                                         nullptr));
        // EXPECT rather than ASSERT, so that the descriptor is freed below even when the call
        // fails.
        EXPECT_EQ(RegSetKeySecurity(Key, DACL_SECURITY_INFORMATION, Descriptor), ERROR_SUCCESS);
        // The conversion allocates the descriptor with LocalAlloc and leaves it to the caller to
        // free.
        LocalFree(Descriptor);
    }

    std::string Path;
    HKEY Key = nullptr;
};

// Data holds the bytes as they are stored, Expected the text that a read must give.
struct TValueCase {
    const char* Name;
    DWORD Type;
    std::string Data;
    std::string Expected;
};

std::string Zeroed(const std::string& S) {
    return S + std::string(1, '\0');
}

// The limit is 256 stored bytes. 255 letters and a terminator just fit, 256 letters and a
// terminator make 257 and give empty text, and 256 binary bytes without a terminator fit again.
// Whatever the type, the bytes are taken as text up to the first zero: the DWORD 5 is stored as 05
// 00 00 00 and gives one character, while 256 is stored as 00 01 00 00 and gives none.
TEST_F(RegReadStringTest, ReadsEachKindOfValueByTheBufferRule) {
    const std::string Text20(20, 'a');
    const std::string Text255(255, 'b');
    const std::string Text256(256, 'c');
    const std::string Bytes10 = "0123456789";
    const std::string Bytes256(256, 'd');
    const std::vector<TValueCase> Cases = {
        {"Text20", REG_SZ, Zeroed(Text20), Text20},
        {"Text255", REG_SZ, Zeroed(Text255), Text255},
        {"Text256", REG_SZ, Zeroed(Text256), ""},
        {"Dword5", REG_DWORD, std::string("\x05\0\0\0", 4), "\x05"},
        {"Dword256", REG_DWORD, std::string("\0\x01\0\0", 4), ""},
        {"Multi", REG_MULTI_SZ, std::string("first\0second\0\0", 14), "first"},
        {"Expand", REG_EXPAND_SZ, Zeroed("%SystemRoot%\\system32"), "%SystemRoot%\\system32"},
        {"Binary10", REG_BINARY, Bytes10, Bytes10},
        {"Binary256", REG_BINARY, Bytes256, Bytes256},
        {"Empty", REG_BINARY, "", ""},
        {"EmptyText", REG_SZ, "", ""},
    };
    for (const auto& C : Cases)
        Write(C.Name, C.Type, C.Data);
    for (const auto& C : Cases)
        EXPECT_EQ(Read(C.Name), C.Expected) << C.Name;
}

TEST_F(RegReadStringTest, GivesEmptyTextForAMissingValueOrKey) {
    EXPECT_EQ(Read("NoSuchValue"), "");
    EXPECT_EQ(RegReadString(Path + "\\NoSuchKey", "Text", HKEY_CURRENT_USER), "");
}

TEST_F(RegReadStringTest, ReadsThroughLeadingBackslashes) {
    Write("Name", REG_SZ, Zeroed("Quintrel"));
    EXPECT_EQ(RegReadString("\\\\" + Path, "Name", HKEY_CURRENT_USER), "Quintrel");
    // Only leading ones go: a doubled inner backslash names another key.
    EXPECT_EQ(RegReadString("Software\\\\QuintrelTests", "Name", HKEY_CURRENT_USER), "");
}

TEST_F(RegReadStringTest, LeavesNoEarlierTextBehindAfterAFailure) {
    Write("Name", REG_SZ, Zeroed("Quintrel"));
    // Result starts with text in it, so an empty result shows that the failed read replaced what
    // was there.
    Text Result = "earlier";
    Result = Read("Name");
    EXPECT_EQ(Result, "Quintrel");
    Result = Read("NoSuchValue");
    EXPECT_EQ(Result, "");
    Result = "earlier";
    Result = RegReadString(Path + "\\NoSuchKey", "Name", HKEY_CURRENT_USER);
    EXPECT_EQ(Result, "");
}

TEST_F(RegReadStringTest, SeesAChangedValueAtTheNextRead) {
    Write("Name", REG_SZ, Zeroed("first"));
    EXPECT_EQ(Read("Name"), "first");
    Write("Name", REG_SZ, Zeroed("second"));
    EXPECT_EQ(Read("Name"), "second");
}

TEST_F(RegReadStringTest, ReadsAKeyThatTheUserMayReadButNotChange) {
    Write("Name", REG_SZ, Zeroed("Quintrel"));
    // The only entry left allows everyone to read the key, so a new request for write access is
    // refused.
    SetKeyAccess("D:(A;;KR;;;WD)");
    HKEY Probe = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_ALL_ACCESS, &Probe), ERROR_ACCESS_DENIED)
        << "the key must refuse write access for this case to mean anything";
    // This works only if RegReadString does not insist on write access when it opens the key.
    EXPECT_EQ(Read("Name"), "Quintrel");
    // Full access has to come back before TearDown, which deletes the key by its path and needs
    // the right to do so.
    SetKeyAccess("D:(A;;KA;;;WD)");
}

} // namespace
