// TForm1: the main window: its commands, the running time and the computer's facts.
#pragma once

#include "osname/acSystemInfo.h"
#include "platform/abf/abfOneInstance.h"
#include "platform/ac/acFormSizeRestrictions.h"
#include "platform/ac/acTrayIcon.h"
#include "platform/ac/acURLLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// Loading a stored form reaches the components and event handlers by name, through the two
// overrides at the end, so a renamed member no longer matches a stored form that uses the old
// name.
class TForm1 : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TForm1"; }

    // These pointers are null until assigned, so code must not use one before the form is loaded.
    // The class declares no destructor and frees none of them itself.
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel3 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TBevel* Bevel4 = nullptr;
    TLabel* Label10 = nullptr;
    TacURLLabel* acURLLabel1 = nullptr;
    TLabel* Label11 = nullptr;
    TTimer* Timer1 = nullptr;
    TMainMenu* MainMenu = nullptr;
    TMenuItem* FileMenu = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* FileExitItem = nullptr;
    TMenuItem* HelpMenu = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* HelpAboutItem = nullptr;
    // Its Loaded step runs the single-instance check, so in a second copy the application has
    // already been told to terminate when that step returns.
    TabfOneInstance* abfOneInstance1 = nullptr;
    TPopupMenu* rcmenu = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* N2 = nullptr;
    // If the tray icon gets this item as its PopupMenuRestoreItem, it puts its own handler in
    // OnClick, which calls the former handler first and then shows the form.
    TMenuItem* RestoreMainForm1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TacTrayIcon* acTrayIcon1 = nullptr;
    // Wraps the window procedure of the form that owns it and puts the former one back when
    // destroyed, so it must go while that form still exists.
    TacFormSizeRestrictions* acFormSizeRestrictions1 = nullptr;
    TacSystemInfo* acSystemInfo1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void FileExitItemClick(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void HelpAboutItemClick(TObject* Sender);
    void About1Click(TObject* Sender);
    void RestoreMainForm1Click(TObject* Sender);

    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
    TNotifyEvent FindPublishedMethod(const Text& Name) override;
};

extern TForm1* Form1;

// The computer's name, or empty when the query fails.
Text GetComputerNameText();
// The logged-on user's name, or empty when the query fails (a name of more than 252 characters included).
Text GetUserNameText();
