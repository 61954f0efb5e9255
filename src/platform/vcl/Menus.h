// Menus: menu items, the window's menu bar and pop-up menus, built from their stored items.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/vcl/Classes.h"

class TMenu;
class TUtilWindow;

// One item: a command, a separator (caption "-") or, with items of its own, a submenu.
// The character after "&" in the caption is the access key.
// Items are owned by the form, not by the menu: an item leaves its holder when destroyed, and a holder
// destroyed first lets go of its items.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const Text& Caption() const { return FCaption; }
    void SetCaption(const Text& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // The menu's default item, drawn bold. Making one item the default takes it from its siblings.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems[Index]; }
    // Moves Item here from wherever it was; raises EInvalidOperation for an item that holds this one.
    void Add(TMenuItem* Item);
    void Remove(TMenuItem* Item);
    TMenuItem* Parent() const { return FParent; }
    // The menu that holds this item, at any depth; null while it is in none.
    TMenu* GetParentMenu() const;

    // The command identifier Windows reports for this item: unique among the items alive in the program.
    UINT Command() const { return FCommand; }
    // Runs OnClick; a disabled item does nothing.
    virtual void Click();
    TNotifyEvent OnClick;

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    // The holder is a menu (the item joins its top level) or an item (the item joins its submenu).
    void SetParentComponent(TComponent* AParent) override;

private:
    // The shown menu follows a change: in place when only the item's text or state changed, rebuilt when
    // what is shown (or where) may differ.
    void Changed(bool Structure);
    friend class TMenu;

    Text FCaption;
    bool FEnabled = true;
    bool FDefault = false;
    bool FVisible = true;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on the root item of a menu
    UINT FCommand;
};

// A menu: its root item holds the items of the stored form; the Windows menu is built from them.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    const char* ClassName() const override { return "TMenu"; }

    TMenuItem* Items() const { return FItems.get(); }
    // Made on first use and kept (Rebuild refills it in place); made again only if Windows destroyed it,
    // as it does with the menu bar of a destroyed window.
    HMENU Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Fills the Windows menu again from the items. Items call it themselves when what is shown changes
    // (visibility, items added or removed, a caption that becomes or stops being a line); a change of
    // caption, enablement or default updates the one item in place.
    virtual void Rebuild();
    // The item whose command identifier this is, in any menu; null when none.
    static TMenuItem* FindItem(UINT Command);

protected:
    virtual HMENU CreateMenuHandle() = 0;
    // A main menu leaves out the separators at the head of each submenu.
    virtual bool ShowsItem(const TMenuItem* Item, int Index) const;
    // One item of the Windows menu was updated in place.
    virtual void ItemsUpdated() {}
    void DestroyHandle();
    void Loaded() override;
    void FillMenu(HMENU Menu, const TMenuItem* Item);

    HMENU FHandle = nullptr;

private:
    friend class TMenuItem;
    void ItemChanged(const TMenuItem* Item, bool Structure);
    // Where a shown item stands in the Windows menu; false when it is not shown.
    bool LocateItem(const TMenuItem* Item, HMENU& Menu, UINT& Position) const;
    void UpdateItem(const TMenuItem* Item);

    std::unique_ptr<TMenuItem> FItems;
};

// The menu bar of a form (the form's Menu setting).
class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
    // Takes the bar off the window first, so that the window never shows a destroyed menu.
    ~TMainMenu() override;
    const char* ClassName() const override { return "TMainMenu"; }
    // The form whose menu bar this is (set by the form, cleared by it when it takes the bar off): redrawn
    // after each change.
    HWND WindowHandle = nullptr;
    void Rebuild() override;

protected:
    HMENU CreateMenuHandle() override;
    bool ShowsItem(const TMenuItem* Item, int Index) const override;
    void ItemsUpdated() override;

private:
    // Puts the bar on the window again if its handle was made anew, and redraws it.
    void ShowOnWindow();
};

// A menu shown at a point of the screen; the command of the chosen item runs after it has closed, from
// the message loop.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // Runs OnPopup, shows the menu with its top-left corner at the screen point and returns when it has
    // closed. Windows posts the chosen command to the menus' hidden window.
    void Popup(int X, int Y);
    TNotifyEvent OnPopup;

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

protected:
    HMENU CreateMenuHandle() override;

private:
    bool FAutoPopup = true;
};

// A WM_COMMAND from a menu (pass LOWORD of wParam): runs the item's click. False when no item has that
// identifier; true for a disabled item too, whose click does nothing.
bool DispatchMenuCommand(UINT Command);
