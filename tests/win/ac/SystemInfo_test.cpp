/*
 * Checks which registry value the system information component shows for a given Windows version.
 * The version query is replaced by a fake that hands out a prepared record, and the values are
 * really written below HKEY_LOCAL_MACHINE, so the tests need the right to write there. For the NT
 * family the product name of the NT key is shown without its first "Microsoft "; otherwise, or
 * when the query fails, the Version value of the Windows key is shown unchanged.
 */
#include "AcTestForm.h"

#include <cstring>

#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

const char NTKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char WindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// One value below HKEY_LOCAL_MACHINE written for a test and put back as it was afterwards.
class THklmValue {
public:
    // Keeps the two pointers and not copies, so the strings must outlive the object. The value is
    // read here, before a test can write to it.
    THklmValue(const char* Path, const char* Name) : Path(Path), Name(Name) {
        HKEY Key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Path, 0, KEY_QUERY_VALUE, &Key) == ERROR_SUCCESS) {
            // Zeroed, so that Saved becomes an empty string when there is no value to read.
            char Buffer[512] = {};
            DWORD Size = sizeof Buffer;
            Existed = RegQueryValueExA(Key, Name, nullptr, nullptr, reinterpret_cast<BYTE*>(Buffer), &Size) ==
                      ERROR_SUCCESS;
            Saved = Buffer;
            RegCloseKey(Key);
        }
    }
    ~THklmValue() {
        if (Existed)
            Set(Saved.c_str());
        else
            Remove();
    }
    void Set(const char* Value) {
        HKEY Key = nullptr;
        // Leaves this method on failure, not the test that called it.
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &Key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExA(Key, Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value),
                       static_cast<DWORD>(strlen(Value) + 1));
        RegCloseKey(Key);
    }
    // Opens the key without creating it; a missing key or value is no error, as the value is gone
    // either way.
    void Remove() {
        HKEY Key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Path, 0, KEY_SET_VALUE, &Key) == ERROR_SUCCESS) {
            RegDeleteValueA(Key, Name);
            RegCloseKey(Key);
        }
    }

private:
    const char* Path;
    const char* Name;
    bool Existed = false;
    std::string Saved;
};

OSVERSIONINFOA Given;
BOOL WINAPI GiveVersion(LPOSVERSIONINFOA Info) {
    // The copy would overwrite the size the caller filled in with the zero from Given, so it is
    // kept and put back.
    const DWORD Size = Info->dwOSVersionInfoSize;
    *Info = Given;
    Info->dwOSVersionInfoSize = Size;
    return TRUE;
}
BOOL WINAPI FailVersion(LPOSVERSIONINFOA) {
    return FALSE;
}
void GiveRecord(DWORD Platform, DWORD Major, DWORD Minor) {
    std::memset(&Given, 0, sizeof Given);
    Given.dwPlatformId = Platform;
    Given.dwMajorVersion = Major;
    Given.dwMinorVersion = Minor;
}

// The fields are initialised before SetUp runs, so the old values are saved and the fake is in
// place before the form is created. They are destroyed after TearDown, which puts everything back.
class SystemInfoTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Application->CreateForm(Form);
    }
    TAcTestForm* Form = nullptr;
    THklmValue ProductName{NTKey, "ProductName"};
    THklmValue WindowsProductName{WindowsKey, "ProductName"};
    THklmValue Version{WindowsKey, "Version"};
    TSeamSwap<decltype(Seams.GetVersionExA)> Swap{Seams.GetVersionExA, GiveVersion};
};

TEST_F(SystemInfoTest, OnTheNTFamilyShowsTheProductNameWithoutItsFirstMicrosoft) {
    GiveRecord(2, 5, 1);
    // A decoy: it would show up if the component took the Windows key for 5.1.
    Version.Set("4.10.1998");
    const struct {
        const char* Stored;
        const char* Shown;
    } Rows[] = {
        {"Microsoft Windows XP", "Windows XP"},
        {"Windows XP", "Windows XP"},
        {"Microsoft Microsoft Windows", "Microsoft Windows"},
        {"Home Microsoft Windows", "Home Windows"},
        {"microsoft Windows", "microsoft Windows"},
        {"Microsoft(R) Windows", "Microsoft(R) Windows"},
        {"Microsoft ", ""},
    };
    for (const auto& Row : Rows) {
        // The same component is asked after each write, so it must read the registry anew instead
        // of keeping an earlier answer.
        ProductName.Set(Row.Stored);
        EXPECT_EQ(Form->acSystemInfo1->WinVersion(), Row.Shown) << Row.Stored;
        EXPECT_EQ(Form->acSystemInfo1->WinProductName(), Row.Stored);
    }
    ProductName.Remove();
    EXPECT_EQ(Form->acSystemInfo1->WinVersion(), "") << "a product name that cannot be read stays empty";
}

TEST_F(SystemInfoTest, OutsideTheNTFamilyShowsTheVersionValueWhole) {
    // The decoy this time; "Windows XP" in the loop below would mean the NT key was read.
    ProductName.Set("Microsoft Windows XP");
    Version.Set("Microsoft Windows 98");
    WindowsProductName.Set("Windows 98 Second Edition");
    struct TRecord {
        DWORD Platform, Major, Minor;
    };
    // Newer systems such as 6.1 and 10.0 count as outside too, although their platform is 2.
    const TRecord Outside[] = {{1, 4, 0}, {1, 4, 10}, {1, 4, 90}, {2, 6, 1}, {2, 10, 0}, {0, 3, 10}};
    for (const auto& R : Outside) {
        GiveRecord(R.Platform, R.Major, R.Minor);
        EXPECT_EQ(Form->acSystemInfo1->WinVersion(), "Microsoft Windows 98") << R.Platform << " " << R.Major;
        EXPECT_EQ(Form->acSystemInfo1->WinProductName(), "Windows 98 Second Edition");
    }
    for (DWORD Minor : {0u, 1u, 2u, 7u}) {
        GiveRecord(2, 5, Minor);
        EXPECT_EQ(Form->acSystemInfo1->WinVersion(), "Windows XP") << "5." << Minor << " is of the NT family";
    }
    // Without the Version value the text stays empty; there is no fallback to the product name.
    Version.Remove();
    GiveRecord(2, 6, 1);
    EXPECT_EQ(Form->acSystemInfo1->WinVersion(), "");
}

TEST_F(SystemInfoTest, AFailedVersionQueryReadsTheWindowsVersionValue) {
    ProductName.Set("Microsoft Windows XP");
    Version.Set("4.00.950");
    // Sits on top of the fixture's swap and ends first, so GiveVersion returns to the slot before
    // the fixture restores the real entry.
    TSeamSwap<decltype(Seams.GetVersionExA)> Fail(Seams.GetVersionExA, FailVersion);
    EXPECT_EQ(Form->acSystemInfo1->WinVersion(), "4.00.950");
}

} // namespace
