// TacTrayIcon: the program's icon in the notification area, where its main form goes when minimised.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/vcl/Classes.h"

class TCustomForm;
class TMenuItem;
class TPopupMenu;
class TUtilWindow;

enum TacTrayIconOption : unsigned {
    oMinimizeToTray = 1,  // minimising the application hides it in the tray
    oDblClickRestore = 2, // a double-click on the icon clicks the menu's default item (or hides the window)
    // Stored only: they change nothing while the program runs.
    oShowAtDesignTime = 4,
    oHideOnRestore = 8,
    oOneClickRestore = 16,
    oShowMenuOnLeftClick = 32,
};
using TacTrayIconOptions = unsigned;

// Owned by a form (the main form): it watches the application window for its minimising and restoring,
// shows and hides that form, and answers the shell's messages about the icon through a hidden window.
// The icon is put into the tray at the first minimise and stays there until the component goes (or the
// session asks to end).
class TacTrayIcon : public TComponent {
public:
    explicit TacTrayIcon(TComponent* AOwner);
    ~TacTrayIcon() override;
    const char* ClassName() const override { return "TacTrayIcon"; }

    TacTrayIconOptions Options() const { return FOptions; }
    void SetOptions(TacTrayIconOptions Value) { FOptions = Value; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
    // Its click restores the form from the tray, after the click handler the item had when it was set here.
    TMenuItem* PopupMenuRestoreItem() const { return FRestoreItem; }
    void SetPopupMenuRestoreItem(TMenuItem* Value);

    // The icon's tooltip (while ShowHint is on). The shell is told of a changed text at once; it keeps
    // 63 characters of it.
    const Text& Hint() const { return FHint; }
    void SetHint(const Text& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // Whether the icon is in the tray. Stored on, it is put there when the stored form has been read.
    // Taking it away leaves the form as it is, hidden or shown.
    bool Visible() const { return FIconPresent; }
    void SetVisible(bool Value);
    // Stored on, the main form starts minimised, and so in the tray.
    bool StartMinimized() const { return FStartMinimized; }
    void SetStartMinimized(bool Value) { FStartMinimized = Value; }
    // The system sounds "Minimize" and "RestoreUp" when the form goes to the tray and comes back.
    bool PlaySysActionSounds() const { return FPlaySysActionSounds; }
    void SetPlaySysActionSounds(bool Value) { FPlaySysActionSounds = Value; }

    // Stored only: the component adds no title-bar button and no system-menu entry.
    struct TCaptionButton {
        bool Visible = true;
        bool Enabled = true;
    } CaptionButton;
    struct TSystemMenu {
        bool ApplyToMenu = true;
    } SystemMenu;

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TAppWindowHook;
    // A message the application window has just handled.
    void AppWindowMessage(UINT Msg, WPARAM WParam);
    bool TrayWindowMessage(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result);
    void IconMouseMessage(UINT Mouse);

    void Notify(DWORD Message, UINT Flags);
    void AddIcon();
    void DeleteIcon();
    void PlaySystemSound(const char* Name);

    void MinimizedToTray();
    void HideInTray();
    void RestoreItemClick(TObject* Sender);
    void ShowFromTray();
    void SetRestoreItemState(bool FormHidden);
    void DoubleClick();
    void ShowMenu();
    bool FormShown() const;

    TCustomForm* FForm = nullptr;
    std::unique_ptr<TUtilWindow> FTrayWindow;
    TacTrayIconOptions FOptions = 0;
    TPopupMenu* FPopupMenu = nullptr;
    TMenuItem* FRestoreItem = nullptr;
    TNotifyEvent FProgramRestoreClick;
    Text FHint;
    bool FShowHint = true;
    bool FStoredVisible = false;
    bool FStartMinimized = false;
    bool FPlaySysActionSounds = true;
    HICON FIcon = nullptr;
    bool FIconPresent = false;
    // The form was hidden in the tray by this component and has not come back yet.
    bool FHiddenInTray = false;
    // The restore item's click is running: the application window's restoring is then its own doing.
    bool FRestoring = false;
};
