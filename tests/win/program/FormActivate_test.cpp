/*
 * Checks what FormActivate writes into the main form's labels about the Windows version, the
 * computer and the user. Replacement functions put into Seams answer from the globals Given,
 * QueryFails, ComputerName and UserName, so a test sets these first and then calls FormActivate.
 * SetUp gives the globals fresh values before each test. The last test lets the window take the
 * focus itself, to check when the handler runs and that it does not run again.
 */
#include "ProgramTest.h"

#include <cstring>

#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

OSVERSIONINFOA Given;
bool QueryFails;
BOOL WINAPI GiveVersion(LPOSVERSIONINFOA Info) {
    if (QueryFails)
        return FALSE;
    // The caller's size is put back after the copy, because Given is zeroed in SetUp and would
    // overwrite it with 0.
    const DWORD Size = Info->dwOSVersionInfoSize;
    *Info = Given;
    Info->dwOSVersionInfoSize = Size;
    return TRUE;
}

std::string ComputerName, UserName;
BOOL WINAPI GiveComputerName(LPSTR Buffer, LPDWORD Size) {
    // Room for the terminating zero is needed too: "TESTHOST" has 8 letters and needs 9 bytes. On
    // success the reported size is 8, without the zero.
    if (ComputerName.size() + 1 > *Size) {
        *Size = static_cast<DWORD>(ComputerName.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    std::memcpy(Buffer, ComputerName.c_str(), ComputerName.size() + 1);
    *Size = static_cast<DWORD>(ComputerName.size());
    return TRUE;
}
// As Windows answers: the size counts the terminating zero, and a name without room fails.
BOOL WINAPI GiveUserName(LPSTR Buffer, LPDWORD Size) {
    if (UserName.size() + 1 > *Size) {
        *Size = static_cast<DWORD>(UserName.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Copies the zero along and counts it in the size: "tester" reports 7, unlike the computer
    // name, which reports its bare length.
    std::memcpy(Buffer, UserName.c_str(), UserName.size() + 1);
    *Size = static_cast<DWORD>(UserName.size() + 1);
    return TRUE;
}

class FormActivateTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        QueryFails = false;
        std::memset(&Given, 0, sizeof Given);
        ComputerName = "TESTHOST";
        UserName = "tester";
    }
    void Give(DWORD Platform, DWORD Major, DWORD Minor, DWORD Build) {
        Given.dwPlatformId = Platform;
        Given.dwMajorVersion = Major;
        Given.dwMinorVersion = Minor;
        Given.dwBuildNumber = Build;
    }
    // Member initialisers run before SetUp, so the replacements are in place before
    // ProgramTest::SetUp starts.
    TSeamSwap<decltype(Seams.GetVersionExA)> Version{Seams.GetVersionExA, GiveVersion};
    TSeamSwap<decltype(Seams.GetComputerNameA)> Computer{Seams.GetComputerNameA, GiveComputerName};
    TSeamSwap<decltype(Seams.GetUserNameA)> User{Seams.GetUserNameA, GiveUserName};
};

TEST_F(FormActivateTest, WritesTheVersionLinesFromTheVersionRecord) {
    // The numbers must be printed whole and unsigned: 67766222 does not fit in 16 bits, and
    // 4294967295, the largest DWORD, must not turn into -1.
    const struct {
        DWORD Major, Minor, Build;
        const char* Line;
    } Rows[] = {
        {5, 1, 2600, "Version: 5.1.2600"},
        {4, 10, 67766222, "Version: 4.10.67766222"},
        {0, 0, 0, "Version: 0.0.0"},
        {4294967295u, 0, 4294967295u, "Version: 4294967295.0.4294967295"},
    };
    for (const auto& Row : Rows) {
        Give(2, Row.Major, Row.Minor, Row.Build);
        Form1->FormActivate(Form1);
        EXPECT_EQ(Form1->Label11->Caption(), Row.Line);
    }
}

TEST_F(FormActivateTest, NamesThePlatformAndEmptiesItsLineForAnUnknownOne) {
    const struct {
        DWORD Platform;
        const char* Text;
    } Rows[] = {{0, "Win32s on Windows 3.1"}, {1, "Win32 on Windows 95"}, {2, "Windows NT"}, {3, ""}};
    // The rows run on the same form, so platform 3 follows "Windows NT" and its empty text proves
    // that the old one was cleared.
    for (const auto& Row : Rows) {
        Give(Row.Platform, 4, 0, 950);
        Form1->FormActivate(Form1);
        EXPECT_EQ(Form1->Label8->Caption(), Row.Text) << Row.Platform;
        EXPECT_EQ(Form1->Label11->Caption(), "Version: 4.0.950");
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the caption begins with this text.
        EXPECT_EQ(Form1->Label10->Caption().rfind("Operating System: ", 0), 0u);
    }
}

TEST_F(FormActivateTest, AFailedQueryGivesNoInformationTwiceAndStillTheOperatingSystemLine) {
    QueryFails = true;
    Form1->FormActivate(Form1);
    EXPECT_EQ(Form1->Label8->Caption(), "No information found.");
    EXPECT_EQ(Form1->Label11->Caption(), "No information found.");
    EXPECT_EQ(Form1->Label10->Caption(), "Operating System: " + Form1->acSystemInfo1->WinVersion());
    EXPECT_EQ(Form1->Label2->Caption(), "TESTHOST");
    EXPECT_EQ(Form1->Label6->Caption(), "tester");
}

TEST_F(FormActivateTest, ShowsNamesUpToTheirLimitWholeAndALongerUserNameAsEmpty) {
    // With their zeros these names take 16 and 253 bytes, the most that still fits; one letter
    // more makes the replacement functions fail.
    ComputerName = std::string(15, 'C');
    UserName = std::string(252, 'u');
    Form1->FormActivate(Form1);
    EXPECT_EQ(Form1->Label2->Caption(), ComputerName);
    EXPECT_EQ(Form1->Label6->Caption(), UserName);
    // The zero counted in the user name's size must not become part of the caption.
    EXPECT_EQ(Form1->Label6->Caption().find('\0'), std::string::npos);

    // The labels still hold the names from the first call, so the empty captions below also show
    // that a failure clears them.
    UserName = std::string(253, 'u');
    ComputerName = std::string(16, 'C');
    Form1->FormActivate(Form1);
    EXPECT_EQ(Form1->Label6->Caption(), "");
    EXPECT_EQ(Form1->Label2->Caption(), "");
}

TEST_F(FormActivateTest, RunsOnceWhenTheMainWindowFirstTakesTheFocus) {
    Give(2, 5, 1, 2600);
    // These are the stored captions, still there because the handler has not run yet.
    EXPECT_EQ(Form1->Label2->Caption(), "PC Name");
    EXPECT_EQ(Form1->Label8->Caption(), "Version");
    ShowMainWindow();
    EXPECT_EQ(Form1->Label2->Caption(), "TESTHOST");
    EXPECT_EQ(Form1->Label11->Caption(), "Version: 5.1.2600");
    // A later change of the facts is not read again on restore or after the About box.
    ComputerName = "OTHERHOST";
    Application->Minimize();
    PumpFor(200);
    Form1->acTrayIcon1->PopupMenuRestoreItem()->Click();
    PumpUntil([] { return GetActiveWindow() == Form1->Handle(); });
    // ShowModal returns only when the box closes, so the closing has to be arranged before it is
    // called.
    RunLater(200, [] { AboutBox->SetModalResult(mrOk); });
    AboutBox->ShowModal();
    PumpFor(200);
    EXPECT_EQ(Form1->Label2->Caption(), "TESTHOST");
}

} // namespace
