/*
 * Checks what the main window shows and how the program ends, reading its windows and labels from
 * another process. Labels are found by their place, and the expected texts come from the same
 * system calls made here, so the tests hold on whichever machine they run. One test changes the
 * Windows version that Wine reports, to reach the texts of the NT family. The last one runs each
 * way of ending on a fresh copy.
 */
#include "QuintrelProbe.h"

#include <cstring>

#include "ComputerFactsText.h"

namespace {

using namespace Probe;

TEST(Quintrel, ShowsOneFixedMainWindowCentredAndOwnedByItsApplicationWindow) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    ASSERT_NE(Q.ApplicationWindow, nullptr);
    const TWindowFacts Main = ReadWindow(Q.Main);
    EXPECT_EQ(Main.Caption, "Computer Quintrel");
    EXPECT_EQ(Main.Width(), 236);
    EXPECT_EQ(Main.Height(), 421);
    // CentredPlace computes with the width and height just checked, so a change of the window's
    // size has to be made there too.
    EXPECT_EQ(Main.WindowRect.left, CentredPlace().x);
    EXPECT_EQ(Main.WindowRect.top, CentredPlace().y);
    EXPECT_FALSE(Main.Style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(Main.Style & WS_MINIMIZEBOX);
    EXPECT_EQ(Main.Owner, Q.ApplicationWindow);
    const TWindowFacts App = ReadWindow(Q.ApplicationWindow);
    EXPECT_EQ(App.Caption, "Quintrel");
    EXPECT_EQ(App.Width(), 0) << "the application window is seen only as the taskbar button";
    EXPECT_EQ(App.Height(), 0);
    EXPECT_TRUE(WaitUntil([&] { return HasVisibleTaskbarButton(Q.ApplicationWindow); }, 3000));
    EXPECT_FALSE(HasVisibleTaskbarButton(Q.Main));
    EXPECT_EQ(FindTopLevelWindows({Text("TForm1"), std::nullopt, 0, true}).size(), 1u);

    // The frame cannot be dragged to another size, nor the window maximised.
    PostSysCommand(Q.Main, SC_MAXIMIZE);
    SendMessageTimeoutA(Q.Main, WM_NULL, 0, 0, SMTO_BLOCK, 2000, nullptr);
    EXPECT_EQ(ReadWindow(Q.Main).Width(), 236);
    TakeScreenshot("quintrel-main-window");

    // Another process cannot read the menus under Wine: they are opened with keys and kept as pictures.
    PressKeys("alt+f");
    EXPECT_NE(WaitForOpenMenu(), nullptr);
    TakeScreenshot("quintrel-file-menu");
    // The first Escape closes the open menu and the second leaves the menu bar; only then does
    // alt+h open the next menu from a clean state.
    PressKeys("Escape Escape alt+h");
    EXPECT_NE(WaitForOpenMenu(), nullptr);
    TakeScreenshot("quintrel-help-menu");
    PressKeys("Escape Escape");
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

TEST(Quintrel, ShowsTheRunningTimeEverySecondAndThisComputersFacts) {
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    // The label holds 00:00:00 until the program first writes the time, and that text would fail
    // the comparison below.
    ASSERT_TRUE(WaitUntil([&] { return LabelAt(Q.Main, 16, 40) != "00:00:00"; }, 3000));
    // One tick count is taken before the label is read and one after, so the moment of reading
    // lies between the two.
    const ULONGLONG Before = SystemTickCount();
    const Text First = LabelAt(Q.Main, 16, 40);
    EXPECT_TRUE(IsRecentRunningTime(First, Before, SystemTickCount())) << First;
    EXPECT_TRUE(WaitUntil([&] { return LabelAt(Q.Main, 16, 40) != First; }, 2000))
        << "it changes every second";

    char Computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // The size goes in as the buffer's capacity, terminator included, and comes back changed by
    // the call.
    DWORD ComputerSize = sizeof Computer;
    GetComputerNameA(Computer, &ComputerSize);
    char User[256] = {};
    DWORD UserSize = sizeof User;
    GetUserNameA(User, &UserSize);
    OSVERSIONINFOA Version{};
    // The call uses this size to tell which form of the structure it is given, so it must be set
    // first.
    Version.dwOSVersionInfoSize = sizeof Version;
    GetVersionExA(&Version);
    EXPECT_EQ(LabelAt(Q.Main, 16, 104), Computer);
    EXPECT_EQ(LabelAt(Q.Main, 16, 168), User);
    EXPECT_EQ(LabelAt(Q.Main, 16, 232), PlatformText(Version.dwPlatformId));
    EXPECT_EQ(LabelAt(Q.Main, 16, 252),
              VersionLine(Version.dwMajorVersion, Version.dwMinorVersion, Version.dwBuildNumber));
    // Wine reports Windows 7, which the classification does not place in the NT family; Windows
    // keeps no "Version" value under its version key, so the line ends after its label.
    EXPECT_EQ(LabelAt(Q.Main, 16, 272), "Operating System: ");
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

// Wine's per-program Windows version, for one test: as Windows XP the program is of the NT family.
class TWindowsXPForQuintrel {
public:
    // Must run before the program starts, since the new process is to find the setting in place.
    // The size 6 is the five letters of "winxp" and the terminator, which counts as part of a
    // REG_SZ value.
    TWindowsXPForQuintrel() {
        HKEY Key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &Key, nullptr);
        RegSetValueExA(Key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("winxp"), 6);
        RegCloseKey(Key);
    }
    // Removes the whole key, also when a failed ASSERT leaves the test early, so that copies
    // started by later tests see the usual version again.
    ~TWindowsXPForQuintrel() { RegDeleteKeyA(HKEY_CURRENT_USER, KeyPath); }

private:
    static constexpr const char* KeyPath = "Software\\Wine\\AppDefaults\\Quintrel.exe";
};

// Reads the name from the registry as this process sees it. Name starts zeroed, so a key or value
// that is not there gives an empty text, and the caller's check of the prefix then fails.
Text ProductName() {
    char Name[256] = {};
    DWORD Size = sizeof Name;
    HKEY Key = nullptr;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &Key);
    RegQueryValueExA(Key, "ProductName", nullptr, nullptr, reinterpret_cast<BYTE*>(Name), &Size);
    RegCloseKey(Key);
    return Name;
}

TEST(Quintrel, OnTheNTFamilyNamesTheProductWithoutItsMicrosoft) {
    // Declared before Q, so the key is written before the program starts and is removed only after
    // Q is destroyed.
    TWindowsXPForQuintrel XP;
    TRunningQuintrel Q = StartQuintrel();
    ASSERT_NE(Q.Main, nullptr);
    // "Version" is the label's text before the facts are filled in.
    ASSERT_TRUE(WaitUntil([&] { return LabelAt(Q.Main, 16, 232) != "Version"; }, 3000));
    EXPECT_EQ(LabelAt(Q.Main, 16, 232), "Windows NT");
    EXPECT_EQ(LabelAt(Q.Main, 16, 252), "Version: 5.1.2600");
    const Text Product = ProductName();
    // With start position 0, rfind matches only at the beginning, so this asks whether the name
    // starts with the prefix. The prefix has ten characters, hence substr(10) below: "Microsoft
    // Windows XP" would leave "Windows XP".
    ASSERT_EQ(Product.rfind("Microsoft ", 0), 0u) << Product;
    EXPECT_EQ(LabelAt(Q.Main, 16, 272), "Operating System: " + Product.substr(10));
    TakeScreenshot("quintrel-main-window-as-windows-xp");
    EXPECT_EQ(CloseQuintrel(Q), 0u);
}

// One way of ending the program. End only sets it off; the test then waits for the exit code, and
// Name tells in a failure message which way it was.
struct TEnding {
    const char* Name;
    std::function<void(TRunningQuintrel&)> End;
};

TEST(Quintrel, ExitTheCloseButtonAndTheEndOfTheSessionEndItWithZero) {
    const TEnding Endings[] = {
        {"File > Exit", [](TRunningQuintrel&) { PressKeys("alt+f x"); }},
        {"close of the main window", [](TRunningQuintrel& Q) { PostSysCommand(Q.Main, SC_CLOSE); }},
        {"end of the session",
         [](TRunningQuintrel& Q) { EXPECT_TRUE(SendEndSession(Q.Process.Id()).Agreed); }},
    };
    // A new copy for each way. Waiting for its exit also keeps the next one from meeting a copy
    // that still runs and ending at once.
    for (const TEnding& Ending : Endings) {
        TRunningQuintrel Q = StartQuintrel();
        ASSERT_NE(Q.Main, nullptr) << Ending.Name;
        Ending.End(Q);
        EXPECT_EQ(Q.Process.WaitForExit(10000), 0u) << Ending.Name;
    }
}

} // namespace
