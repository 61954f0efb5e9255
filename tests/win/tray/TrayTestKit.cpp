/*
 * Records what the component asks of the shell and the sound player, and gives the tests the forms
 * and the steps they drive it with. Shell calls, sounds and form handlers all append to one event
 * list, so a test can compare their order across the three sources. The recorders are plain
 * functions without an object, which is why the state is file-wide and each new TTrayRecord resets
 * it. The first icon added survives Clear, because its window, id and callback message are the
 * address for later mouse messages. An icon must therefore have been added before a test sends
 * any.
 */
#include "TrayTestKit.h"

// ---- the record

namespace {

std::vector<std::string> RecordedEvents;
std::vector<TShellCall> RecordedCalls;
std::optional<TShellCall> RecordedFirstAdd;
DWORD RecordedSoundFlags = 0;
// The tip field of the first form of the structure, the only one the component fills.
constexpr size_t FirstFormTipSize = 64;

// These texts are what the tests compare with. A message outside the three still leaves an entry,
// so an unexpected request makes a comparison fail instead of passing unnoticed.
const char* MessageName(DWORD Message) {
    switch (Message) {
    case NIM_ADD:
        return "NIM_ADD";
    case NIM_MODIFY:
        return "NIM_MODIFY";
    case NIM_DELETE:
        return "NIM_DELETE";
    default:
        return "NIM_?";
    }
}

// Reads only what the first form of the structure holds, as an old shell would.
BOOL WINAPI RecordShell(DWORD Message, PNOTIFYICONDATAA Data) {
    TShellCall Call;
    Call.Message = Message;
    Call.Size = Data->cbSize;
    Call.Wnd = Data->hWnd;
    Call.Id = Data->uID;
    Call.Flags = Data->uFlags;
    Call.CallbackMessage = Data->uCallbackMessage;
    Call.Icon = Data->hIcon;
    // The length is bounded by the field, so a tip without a terminator is read as 64 characters
    // and not beyond; a terminated one gives at most 63.
    Call.Tip.assign(Data->szTip, strnlen(Data->szTip, FirstFormTipSize));
    RecordedCalls.push_back(Call);
    // Later adds do not replace the first, so after a removal and a new add this still describes
    // the original request.
    if (Message == NIM_ADD && !RecordedFirstAdd)
        RecordedFirstAdd = Call;
    RecordedEvents.push_back(MessageName(Message));
    // Every request is reported as successful, even a change to an icon that was never added.
    return TRUE;
}

BOOL WINAPI RecordSound(LPCSTR Sound, HMODULE, DWORD Flags) {
    // A null name needs its own text, since appending a null pointer to a string is undefined.
    RecordedEvents.push_back(std::string("sound ") + (Sound ? Sound : "(null)"));
    RecordedSoundFlags = Flags;
    return TRUE;
}

} // namespace

// The fixture holds the record as a member, so the recorders are in place before SetUp runs. The
// first add is reset separately because Clear leaves it alone.
TTrayRecord::TTrayRecord()
    : FShell(Seams.Shell_NotifyIconA, RecordShell), FSound(Seams.PlaySoundA, RecordSound) {
    Clear();
    RecordedFirstAdd.reset();
}

const TShellCall* TTrayRecord::FirstAdded() const {
    return RecordedFirstAdd ? &*RecordedFirstAdd : nullptr;
}

// This is the live list: later events and Clear change what a kept reference shows. Calls returns
// a copy instead.
const std::vector<std::string>& TTrayRecord::Events() const {
    return RecordedEvents;
}

const std::vector<TShellCall>& TTrayRecord::ShellCalls() const {
    return RecordedCalls;
}

std::vector<TShellCall> TTrayRecord::Calls(DWORD Message) const {
    std::vector<TShellCall> Found;
    for (const TShellCall& Call : RecordedCalls)
        if (Call.Message == Message)
            Found.push_back(Call);
    return Found;
}

void TTrayRecord::Clear() {
    RecordedEvents.clear();
    RecordedCalls.clear();
    RecordedSoundFlags = 0;
}

void RecordEvent(const std::string& Event) {
    RecordedEvents.push_back(Event);
}

DWORD LastSoundFlags() {
    return RecordedSoundFlags;
}

// ---- the test form

void TTrayTestForm::RestoreMainForm1Click(TObject*) {
    // Read before Restore is called, since restoring may itself show the form and hide what the
    // handler found.
    FormShownInHandler = IsWindowVisible(Handle()) != FALSE;
    RecordEvent("restore handler");
    Application->Restore();
}

bool TTrayTestForm::AssignPublishedField(const Text& Name, TComponent* Component) {
    // Built on the first call and then shared by all forms of the class. It holds names and member
    // pointers only; the form itself is passed in at each lookup.
    static const auto Table = [] {
        TPublishedTable<TTrayTestForm> T;
        T.Field("rcmenu", &TTrayTestForm::rcmenu)
            .Field("RestoreMainForm1", &TTrayTestForm::RestoreMainForm1)
            .Field("acTrayIcon1", &TTrayTestForm::acTrayIcon1);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}

TNotifyEvent TTrayTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TTrayTestForm> T;
        T.Method("About1Click", &TTrayTestForm::About1Click)
            .Method("RestoreMainForm1Click", &TTrayTestForm::RestoreMainForm1Click)
            .Method("Exit1Click", &TTrayTestForm::Exit1Click);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}

bool TStartMinimizedForm::AssignPublishedField(const Text& Name, TComponent* Component) {
    static const auto Table = [] {
        TPublishedTable<TStartMinimizedForm> T;
        T.Field("acTrayIcon1", &TStartMinimizedForm::acTrayIcon1);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}

// ---- the fixture

void TrayTest::SetUp() {
    FormsTest::SetUp();
    Application->SetTitle("Tray Test");
}

void TrayTest::TearDown() {
    FormsTest::TearDown();
    // The fixture does not delete the form; it only drops its pointer once the base class has
    // finished.
    Form = nullptr;
}

void TrayTest::ShowTestForm() {
    Application->CreateForm(Form);
    Form->Show();
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Form->Handle()) != FALSE; }));
    PumpFor(50);
}

void TrayTest::Minimise() {
    SendMessageA(Form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // SendMessage returns once the command is handled; the pumping lets messages posted meanwhile
    // run before the test reads the record.
    PumpFor(50);
}

HWND TrayTest::IconWindow() const {
    const TShellCall* Added = Record.FirstAdded();
    if (!Added) {
        // ADD_FAILURE is used because the ASSERT macros cannot leave a function that returns a
        // value.
        ADD_FAILURE() << "the icon was never added";
        return nullptr;
    }
    return Added->Wnd;
}

UINT TrayTest::IconMessage() const {
    const TShellCall* Added = Record.FirstAdded();
    // Gives 0 when no icon was added, without failing the test.
    return Added ? Added->CallbackMessage : 0;
}

void TrayTest::SendToIcon(UINT MouseMessage) {
    const TShellCall* Added = Record.FirstAdded();
    ASSERT_NE(Added, nullptr) << "the icon was never added";
    // The id goes in WPARAM and the mouse message in LPARAM. The call is synchronous, so a menu
    // opened by it has closed again by the time this returns.
    SendMessageA(Added->Wnd, Added->CallbackMessage, Added->Id, MouseMessage);
}

void TrayTest::IconMouse(UINT MouseMessage) {
    SendToIcon(MouseMessage);
    PumpFor(30);
}

namespace {

BOOL CALLBACK CollectWindow(HWND Wnd, LPARAM Param) {
    reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Wnd);
    return TRUE;
}

// Every top-level window of this thread, hidden ones included, as a broadcast reaches them.
std::vector<HWND> ThreadWindows() {
    // The windows are collected before anything is sent, because a handler may create or destroy
    // windows. The callers check each handle again with IsWindow before using it.
    std::vector<HWND> Windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&Windows));
    return Windows;
}

} // namespace

bool AskToEndSession() {
    bool Agreed = true;
    // A refusal does not end the loop: with answers yes, no, yes all three windows are asked and
    // the result is false. A window that has gone meanwhile does not count as a refusal.
    for (HWND Wnd : ThreadWindows())
        if (IsWindow(Wnd) && !SendMessageA(Wnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF))
            Agreed = false;
    return Agreed;
}

void AnnounceTaskbarCreated() {
    // Windows gives the same number to everyone who registers this text in a session, so it
    // matches explorer's own announcement.
    const UINT Message = RegisterWindowMessageA("TaskbarCreated");
    for (HWND Wnd : ThreadWindows())
        if (IsWindow(Wnd))
            SendMessageA(Wnd, Message, 0, 0);
}
