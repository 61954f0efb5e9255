// What the tray tests share: the class library brought up per test with the tray test form shown, the
// shell's and the sound seams recorded, the shell's messages to the icon, and the tray menu worked from
// inside its own modal loop.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SeamSwap.h"
#include "WinTestKit.h"
#include "platform/Seams.h"
#include "platform/ac/acTrayIcon.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

// One request to the shell as it arrived.
struct TShellCall {
    DWORD Message = 0;
    DWORD Size = 0;
    HWND Wnd = nullptr;
    UINT Id = 0;
    UINT Flags = 0;
    UINT CallbackMessage = 0;
    HICON Icon = nullptr;
    std::string Tip;
};

// What happened, in order: "NIM_ADD", "NIM_MODIFY", "NIM_DELETE" (the shell), "sound <name>", and the
// test form's handlers: "about", "restore handler", "exit".
class TTrayRecord {
public:
    TTrayRecord();
    const std::vector<std::string>& Events() const;
    const std::vector<TShellCall>& ShellCalls() const;
    // The shell calls with this message.
    std::vector<TShellCall> Calls(DWORD Message) const;
    // The first icon added, kept when the record is cleared; null before.
    const TShellCall* FirstAdded() const;
    // The events from this point on only.
    void Clear();

private:
    TSeamSwap<decltype(Seams.Shell_NotifyIconA)> FShell;
    TSeamSwap<decltype(Seams.PlaySoundA)> FSound;
};
void RecordEvent(const std::string& Event);
// The flags of the last sound played; 0 when none was.
DWORD LastSoundFlags();

class TTrayTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TTrayTestForm"; }
    TPopupMenu* rcmenu = nullptr;
    TMenuItem* RestoreMainForm1 = nullptr;
    TacTrayIcon* acTrayIcon1 = nullptr;
    // What the restore handler saw: whether the form was already shown when it ran.
    bool FormShownInHandler = false;

    void About1Click(TObject*) { RecordEvent("about"); }
    // The program's own handler: the application comes back from its minimised state.
    void RestoreMainForm1Click(TObject*);
    void Exit1Click(TObject*) { RecordEvent("exit"); }

    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
    TNotifyEvent FindPublishedMethod(const Text& Name) override;
};

// A form whose icon is in the tray from the start, without a menu and without sounds.
class TStartMinimizedForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TStartMinimizedForm"; }
    TacTrayIcon* acTrayIcon1 = nullptr;
    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
};

// A form whose icon names an option there is not.
class TBadOptionsForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TBadOptionsForm"; }
};

// The class library, the forms and the ac units brought up per test and ended after; the shell and the
// sounds are recorded. The title is "Tray Test".
class TrayTest : public FormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the test form as the main form and shows it.
    void ShowTestForm();
    // As a user does it: the main form's minimise box.
    void Minimise();
    // The shell's message to the icon's window, as explorer sends it for a mouse event on the icon.
    void IconMouse(UINT MouseMessage);
    // The same, and nothing handled after it.
    void SendToIcon(UINT MouseMessage);
    // The window and message the icon was added with; the test fails when it never was.
    HWND IconWindow() const;
    UINT IconMessage() const;

    bool ApplicationShown() const { return IsWindowVisible(Application->Handle()) != FALSE; }
    bool FormShown() { return Form->Visible() && IsWindowVisible(Form->Handle()); }
    TMenuItem* RestoreItem() const { return Form->RestoreMainForm1; }

    TTrayRecord Record;
    TTrayTestForm* Form = nullptr;
};

// As the system asks at log-off: WM_QUERYENDSESSION to every top-level window of this thread, hidden ones
// included; true when every one agreed.
bool AskToEndSession();
// As explorer announces that it has started again, to the same windows.
void AnnounceTaskbarCreated();
