/*
 * Posts mouse messages to a URL label on a test form and checks which ShellExecuteA call follows.
 * The fixture swaps the ShellExecuteA seam for a recorder, so a click adds an entry to Opened
 * instead of starting a program. THtmlClass changes the machine's .html class for the length of a
 * test, which decides whether the label starts a registered browser or hands the address to the
 * shell. The last test sends hover, colour and cursor messages and reads the results back.
 */
#include "AcTestForm.h"

#include "SeamSwap.h"
#include "platform/Seams.h"

namespace {

struct TOpened {
    std::string Verb, File, Parameters;
};
std::vector<TOpened> Opened;

// Null strings are recorded as empty ones, because a std::string cannot be built from a null
// pointer.
HINSTANCE WINAPI RecordShellExecute(HWND, LPCSTR Verb, LPCSTR File, LPCSTR Parameters, LPCSTR, INT) {
    Opened.push_back({Verb ? Verb : "", File ? File : "", Parameters ? Parameters : ""});
    // ShellExecute reports success by a value above 32, so 33 tells the label that the call
    // worked.
    return reinterpret_cast<HINSTANCE>(33);
}

// A ".html" document class of the test's own, put back as it was afterwards (Wine's HKEY_CLASSES_ROOT shows
// HKEY_LOCAL_MACHINE's classes only).
class THtmlClass {
public:
    explicit THtmlClass(const char* OpenCommand) {
        // The old default must be read before the next line overwrites it.
        SaveDefault();
        Set("Software\\Classes\\.html", "QuintrelTestPage");
        // With a null command, .html names a class that has no open command, which stands for a
        // machine without a registered browser.
        if (OpenCommand)
            Set("Software\\Classes\\QuintrelTestPage\\shell\\open\\command", OpenCommand);
    }
    ~THtmlClass() {
        // RegDeleteKey refuses a key that still has subkeys, so the keys go from the innermost
        // outwards.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\QuintrelTestPage\\shell\\open\\command");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\QuintrelTestPage\\shell\\open");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\QuintrelTestPage\\shell");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\QuintrelTestPage");
        // After a successful read the .html key stays and gets its old default back; otherwise the
        // whole key goes.
        if (HadDefault)
            Set("Software\\Classes\\.html", SavedDefault.c_str());
        else
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.html");
    }

private:
    static void Set(const char* Path, const char* Value) {
        HKEY Key = nullptr;
        // ASSERT_EQ returns from Set only, so the constructor or destructor that called it carries
        // on with the failure recorded.
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr),
            ERROR_SUCCESS);
        // The size of REG_SZ data includes the terminating zero.
        RegSetValueExA(Key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value),
                       static_cast<DWORD>(strlen(Value) + 1));
        RegCloseKey(Key);
    }
    void SaveDefault() {
        char Buffer[256] = {};
        LONG Size = sizeof Buffer;
        HadDefault =
            RegQueryValueA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.html", Buffer, &Size) == ERROR_SUCCESS;
        SavedDefault = Buffer;
    }
    bool HadDefault = false;
    std::string SavedDefault;
};

// X and Y are client coordinates of the label. The messages are posted, so nothing happens until
// PumpFor runs the message loop.
void ClickAt(HWND Label, int X, int Y) {
    PostMessageA(Label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    PostMessageA(Label, WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
    PumpFor(50);
}

class URLLabelTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Opened outlives each fixture, so entries of an earlier test would be counted in this
        // one.
        Opened.clear();
        Application->CreateForm(Form);
        Form->Show();
        Label = Form->acURLLabel1->Handle();
    }
    TAcTestForm* Form = nullptr;
    HWND Label = nullptr;
    TSeamSwap<decltype(Seams.ShellExecuteA)> Swap{Seams.ShellExecuteA, RecordShellExecute};
};

TEST_F(URLLabelTest, AClickStartsTheBrowserRegisteredForHtmlWithTheAddress) {
    // The label must take the quoted program path out of the command and drop the rest, -new and
    // "%1"; the address is passed as the only parameter.
    THtmlClass Html("\"C:\\Program Files\\Test Browser\\browser.exe\" -new \"%1\"");
    ASSERT_EQ(RegisteredBrowser(), "C:\\Program Files\\Test Browser\\browser.exe");
    ClickAt(Label, 5, 5);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Verb, "open");
    EXPECT_EQ(Opened[0].File, "C:\\Program Files\\Test Browser\\browser.exe");
    EXPECT_EQ(Opened[0].Parameters, "http://www.example.com");
}

TEST_F(URLLabelTest, WithoutARegisteredBrowserTheShellOpensTheAddress) {
    THtmlClass Html(nullptr);
    ClickAt(Label, 5, 5);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Verb, "open");
    EXPECT_EQ(Opened[0].File, "http://www.example.com");
    EXPECT_EQ(Opened[0].Parameters, "");
}

TEST_F(URLLabelTest, OpensTheCaptionWhenTheAddressIsEmptyAndNothingWhenReleasedOutside) {
    THtmlClass Html(nullptr);
    Form->acURLLabel1->URL.clear();
    Form->acURLLabel1->SetCaption("http://example.org");
    ClickAt(Label, 5, 5);
    // This click lies far below the label and must add nothing, so the one entry in Opened comes
    // from the click before it.
    ClickAt(Label, 5, 500);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].File, "http://example.org");
}

TEST_F(URLLabelTest, TurnsRedWhileTheMouseIsOverItAndShowsTheHandCursor) {
    // Asks the form for the label's colours as a STATIC does before it paints, then reads the text
    // colour that the handler left in the DC.
    auto TextColour = [&] {
        HDC DC = GetDC(Label);
        SendMessageA(Form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(DC),
                     reinterpret_cast<LPARAM>(Label));
        const COLORREF Colour = GetTextColor(DC);
        ReleaseDC(Label, DC);
        return Colour;
    };
    EXPECT_EQ(TextColour(), RGB(0, 0, 255));
    SendMessageA(Label, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Form->acURLLabel1->Hovering());
    EXPECT_EQ(TextColour(), RGB(255, 0, 0));
    SendMessageA(Label, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(TextColour(), RGB(0, 0, 255));

    // A nonzero answer to WM_SETCURSOR says that the cursor has been set and that no further
    // window should choose one.
    EXPECT_TRUE(SendMessageA(Label, WM_SETCURSOR, reinterpret_cast<WPARAM>(Label),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

} // namespace
