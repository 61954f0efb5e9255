#include "platform/vcl/Menus.h"

#include <algorithm>
#include <map>

#include "platform/vcl/Controls.h"
#include "platform/vcl/UtilWindow.h"

namespace {

// WM_COMMAND carries the identifier in 16 bits. Starting well above IDOK, IDCANCEL and the controls' ids
// keeps a dialog key's WM_COMMAND from ever naming a menu item.
constexpr UINT FirstCommand = 0x1000;
constexpr UINT LastCommand = 0xFFFF;

std::map<UINT, TMenuItem*>& CommandTable() {
    static std::map<UINT, TMenuItem*> Table;
    return Table;
}

UINT AllocateCommand(TMenuItem* Item) {
    static UINT Next = FirstCommand;
    auto& Table = CommandTable();
    if (Table.size() > LastCommand - FirstCommand)
        throw EOutOfResources("Too many menu items");
    // Identifiers of destroyed items come round again only after the whole range has been used.
    while (Table.count(Next))
        Next = Next == LastCommand ? FirstCommand : Next + 1;
    const UINT Command = Next;
    Next = Next == LastCommand ? FirstCommand : Next + 1;
    Table[Command] = Item;
    return Command;
}

void ReleaseCommand(UINT Command, const TMenuItem* Item) {
    auto& Table = CommandTable();
    auto Found = Table.find(Command);
    if (Found != Table.end() && Found->second == Item)
        Table.erase(Found);
}

// The hidden window that owns every pop-up menu while it is shown and receives the command Windows posts
// for the chosen item. It lives as long as any pop-up menu does.
int PopupMenuCount = 0;
TUtilWindow* PopupWindow = nullptr;

HWND PopupWindowHandle() {
    if (!PopupWindow)
        PopupWindow = new TUtilWindow(nullptr, [](UINT Msg, WPARAM WParam, LPARAM, LRESULT& Result) {
            if (Msg != WM_COMMAND || HIWORD(WParam) != 0)
                return false;
            Result = 0;
            return DispatchMenuCommand(LOWORD(WParam));
        });
    return PopupWindow->Handle();
}

// What Windows is to show for an item, apart from its submenu; it points at the item's caption.
MENUITEMINFOA DescribeItem(const TMenuItem* Item) {
    MENUITEMINFOA Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    Info.wID = Item->Command();
    if (Item->IsLine()) {
        Info.fType = MFT_SEPARATOR;
    } else {
        Info.fType = MFT_STRING;
        Info.fMask |= MIIM_STRING;
        Info.dwTypeData = const_cast<char*>(Item->Caption().c_str());
        Info.cch = static_cast<UINT>(Item->Caption().size());
    }
    Info.fState = (Item->Enabled() ? MFS_ENABLED : MFS_GRAYED) | (Item->Default() ? MFS_DEFAULT : 0);
    return Info;
}

int IndexOf(const TMenuItem* Parent, const TMenuItem* Item) {
    for (int I = 0; I < Parent->Count(); ++I)
        if (Parent->Items(I) == Item)
            return I;
    return -1;
}

} // namespace

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(AllocateCommand(this)) {}

TMenuItem::~TMenuItem() {
    TMenu* Menu = GetParentMenu();
    if (FParent) {
        auto& Siblings = FParent->FItems;
        auto Found = std::find(Siblings.begin(), Siblings.end(), this);
        if (Found != Siblings.end())
            Siblings.erase(Found);
        FParent = nullptr;
    }
    // The items held here outlive it (the form owns them); they are then in no menu.
    for (TMenuItem* Item : FItems)
        Item->FParent = nullptr;
    FItems.clear();
    ReleaseCommand(FCommand, this);
    if (Menu && !FMenu) {
        // A destructor must not throw: a failure to refill the menu goes to the error box instead.
        try {
            Menu->ItemChanged(nullptr, true);
        } catch (...) {
            ApplicationHandleException(Menu);
        }
    }
}

void TMenuItem::SetCaption(const Text& Value) {
    if (Value == FCaption)
        return;
    // A line is drawn differently and, in a main menu, may be left out: what is shown can change.
    const bool LineChanged = IsLine() != (Value == "-");
    FCaption = Value;
    Changed(LineChanged);
}

void TMenuItem::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Changed(false);
}

void TMenuItem::SetDefault(bool Value) {
    if (Value == FDefault)
        return;
    // Windows keeps one default item per menu.
    if (Value && FParent)
        for (TMenuItem* Sibling : FParent->FItems)
            if (Sibling->FDefault) {
                Sibling->FDefault = false;
                Sibling->Changed(false);
            }
    FDefault = Value;
    Changed(false);
}

void TMenuItem::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed(true);
}

void TMenuItem::Add(TMenuItem* Item) {
    if (!Item)
        throw EInvalidOperation("No menu item to add");
    for (const TMenuItem* Holder = this; Holder; Holder = Holder->FParent)
        if (Holder == Item)
            throw EInvalidOperation("A menu item cannot hold itself");
    if (Item->FParent == this)
        return;
    if (Item->FParent)
        Item->FParent->Remove(Item);
    Item->FParent = this;
    FItems.push_back(Item);
    Changed(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto Found = std::find(FItems.begin(), FItems.end(), Item);
    if (Found == FItems.end())
        return;
    FItems.erase(Found);
    Item->FParent = nullptr;
    Changed(true);
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* Top = this;
    while (Top->FParent)
        Top = Top->FParent;
    return Top->FMenu;
}

void TMenuItem::Click() {
    if (FEnabled && OnClick)
        OnClick(this);
}

bool TMenuItem::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Caption")
        SetCaption(DfmString(Value));
    else if (Name == "Enabled")
        SetEnabled(DfmBoolean(Value));
    else if (Name == "Default")
        SetDefault(DfmBoolean(Value));
    else if (Name == "Visible")
        SetVisible(DfmBoolean(Value));
    else if (Name == "OnClick")
        OnClick = Reader.ReadMethod(Value);
    else
        return TComponent::ReadProperty(Name, Value, Reader);
    return true;
}

void TMenuItem::SetParentComponent(TComponent* AParent) {
    if (auto* Menu = dynamic_cast<TMenu*>(AParent))
        Menu->Items()->Add(this);
    else if (auto* Item = dynamic_cast<TMenuItem*>(AParent))
        Item->Add(this);
    else if (!AParent) {
        if (FParent)
            FParent->Remove(this);
    } else
        throw EInvalidOperation(Format("Menu item %s must be nested in a menu or a menu item", {Name()}));
}

void TMenuItem::Changed(bool Structure) {
    if (TMenu* Menu = GetParentMenu())
        Menu->ItemChanged(this, Structure);
}

// ---- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
    // The root item stands for the menu itself, which Windows never reports as a command.
    ReleaseCommand(FItems->FCommand, FItems.get());
    FItems->FCommand = 0;
}

TMenu::~TMenu() {
    // From here on the items' changes and departures leave the Windows menu alone.
    Destroying();
    DestroyHandle();
    FItems.reset();
}

HMENU TMenu::Handle() {
    if (FHandle && !IsMenu(FHandle))
        FHandle = nullptr;
    if (!FHandle) {
        HMENU Menu = CreateMenuHandle();
        if (!Menu)
            throw EOutOfResources("Error creating menu");
        try {
            FillMenu(Menu, FItems.get());
        } catch (...) {
            DestroyMenu(Menu);
            throw;
        }
        FHandle = Menu;
    }
    return FHandle;
}

void TMenu::Rebuild() {
    if (!FHandle)
        return;
    if (!IsMenu(FHandle)) {
        Handle();
        return;
    }
    // In place, so that a window showing this menu keeps a valid handle.
    while (GetMenuItemCount(FHandle) > 0)
        if (!DeleteMenu(FHandle, 0, MF_BYPOSITION))
            throw EOutOfResources("Error changing menu");
    FillMenu(FHandle, FItems.get());
}

TMenuItem* TMenu::FindItem(UINT Command) {
    const auto& Table = CommandTable();
    auto Found = Table.find(Command);
    return Found == Table.end() ? nullptr : Found->second;
}

bool TMenu::ShowsItem(const TMenuItem* Item, int) const {
    return Item->Visible();
}

void TMenu::DestroyHandle() {
    if (FHandle && IsMenu(FHandle))
        DestroyMenu(FHandle);
    FHandle = nullptr;
}

void TMenu::Loaded() {
    TComponent::Loaded();
    // Changes made while the stored form was read waited for this.
    if (FHandle)
        Rebuild();
}

void TMenu::FillMenu(HMENU Menu, const TMenuItem* Item) {
    UINT Position = 0;
    for (int I = 0; I < Item->Count(); ++I) {
        const TMenuItem* Child = Item->Items(I);
        if (!ShowsItem(Child, I))
            continue;
        MENUITEMINFOA Info = DescribeItem(Child);
        HMENU SubMenu = nullptr;
        if (!Child->IsLine() && Child->Count() > 0) {
            SubMenu = CreatePopupMenu();
            if (!SubMenu)
                throw EOutOfResources("Error creating menu");
            try {
                FillMenu(SubMenu, Child);
            } catch (...) {
                DestroyMenu(SubMenu);
                throw;
            }
            Info.fMask |= MIIM_SUBMENU;
            Info.hSubMenu = SubMenu;
        }
        if (!InsertMenuItemA(Menu, Position, TRUE, &Info)) {
            if (SubMenu)
                DestroyMenu(SubMenu);
            throw EOutOfResources("Error creating menu");
        }
        ++Position;
    }
}

void TMenu::ItemChanged(const TMenuItem* Item, bool Structure) {
    if (!FHandle || IsLoading() || IsDestroying())
        return;
    if (Structure) {
        Rebuild();
    } else {
        UpdateItem(Item);
        ItemsUpdated();
    }
}

bool TMenu::LocateItem(const TMenuItem* Item, HMENU& Menu, UINT& Position) const {
    const TMenuItem* Parent = Item->FParent;
    if (!Parent)
        return false;
    const int Index = IndexOf(Parent, Item);
    if (!ShowsItem(Item, Index))
        return false;
    if (Parent == FItems.get()) {
        Menu = FHandle;
    } else {
        HMENU Above;
        UINT AbovePosition;
        if (!LocateItem(Parent, Above, AbovePosition))
            return false;
        Menu = GetSubMenu(Above, static_cast<int>(AbovePosition));
        if (!Menu)
            return false;
    }
    Position = 0;
    for (int I = 0; I < Index; ++I)
        if (ShowsItem(Parent->Items(I), I))
            ++Position;
    return true;
}

void TMenu::UpdateItem(const TMenuItem* Item) {
    HMENU Menu;
    UINT Position;
    if (!LocateItem(Item, Menu, Position))
        return;
    MENUITEMINFOA Info = DescribeItem(Item);
    if (!SetMenuItemInfoA(Menu, Position, TRUE, &Info))
        throw EOutOfResources("Error changing menu");
}

// ---- TMainMenu

TMainMenu::~TMainMenu() {
    if (FHandle && WindowHandle && IsWindow(WindowHandle) && GetMenu(WindowHandle) == FHandle) {
        SetMenu(WindowHandle, nullptr);
        DrawMenuBar(WindowHandle);
    }
}

void TMainMenu::Rebuild() {
    TMenu::Rebuild();
    if (FHandle)
        ShowOnWindow();
}

HMENU TMainMenu::CreateMenuHandle() {
    return CreateMenu();
}

bool TMainMenu::ShowsItem(const TMenuItem* Item, int Index) const {
    if (!TMenu::ShowsItem(Item, Index))
        return false;
    const TMenuItem* Parent = Item->Parent();
    if (!Item->IsLine() || !Parent || Parent == Items())
        return true;
    // A line is shown once something shown stands above it in its submenu.
    for (int I = 0; I < Index; ++I) {
        const TMenuItem* Above = Parent->Items(I);
        if (Above->Visible() && !Above->IsLine())
            return true;
    }
    return false;
}

void TMainMenu::ItemsUpdated() {
    ShowOnWindow();
}

void TMainMenu::ShowOnWindow() {
    if (!WindowHandle || !IsWindow(WindowHandle))
        return;
    if (GetMenu(WindowHandle) != FHandle)
        SetMenu(WindowHandle, FHandle);
    DrawMenuBar(WindowHandle);
}

// ---- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
    ++PopupMenuCount;
}

TPopupMenu::~TPopupMenu() {
    if (--PopupMenuCount == 0) {
        delete PopupWindow;
        PopupWindow = nullptr;
    }
}

void TPopupMenu::Popup(int X, int Y) {
    if (OnPopup)
        OnPopup(this);
    HMENU Menu = Handle();
    // Without TPM_RETURNCMD Windows posts the chosen item's WM_COMMAND to the owner once the menu has
    // closed, so the command runs from the message loop after this returns. The result only tells
    // whether the menu could be shown; there is nothing to do when it could not.
    TrackPopupMenu(Menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, X, Y, 0, PopupWindowHandle(), nullptr);
}

bool TPopupMenu::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "AutoPopup")
        SetAutoPopup(DfmBoolean(Value));
    else if (Name == "OnPopup")
        OnPopup = Reader.ReadMethod(Value);
    else
        return TMenu::ReadProperty(Name, Value, Reader);
    return true;
}

HMENU TPopupMenu::CreateMenuHandle() {
    return CreatePopupMenu();
}

bool DispatchMenuCommand(UINT Command) {
    TMenuItem* Item = TMenu::FindItem(Command);
    if (!Item)
        return false;
    Item->Click();
    return true;
}
