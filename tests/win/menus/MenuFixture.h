// Menus made in code as the stored-form reader makes them, and a one-line picture of a Windows menu.
#pragma once

#include <windows.h>

#include <vector>

#include "WinTestKit.h"
#include "platform/vcl/Menus.h"

// One stored item and the items nested in it.
struct TItemPlan {
    Text Caption;
    std::vector<TItemPlan> Items = {};
    bool Enabled = true;
    bool Default = false;
    bool Visible = true;
};

// The form that owns the menus and their items.
class TFormStandIn : public TComponent {
public:
    TFormStandIn() : TComponent(nullptr) {}
};

// The reader's order: every object is owned by the form; an item joins its holder before its settings are
// applied; the completion steps run once everything is read, each item's before its menu's.
template <class TMenuClass> TMenuClass* ReadMenu(TComponent* Form, const std::vector<TItemPlan>& Items) {
    auto* Menu = new TMenuClass(Form);
    std::vector<TComponent*> Finished;
    auto ReadItem = [&](auto& Self, TComponent* Holder, const TItemPlan& Plan) -> void {
        auto* Item = new TMenuItem(Form);
        Item->SetName(Plan.Caption);
        Item->SetParentComponent(Holder);
        Item->SetCaption(Plan.Caption);
        Item->SetEnabled(Plan.Enabled);
        Item->SetDefault(Plan.Default);
        Item->SetVisible(Plan.Visible);
        for (const TItemPlan& Child : Plan.Items)
            Self(Self, Item, Child);
        Finished.push_back(Item);
    };
    for (const TItemPlan& Plan : Items)
        ReadItem(ReadItem, Menu, Plan);
    for (TComponent* Item : Finished)
        Item->Loaded();
    static_cast<TComponent*>(Menu)->Loaded();
    return Menu;
}

// The program's menu bar and its tray menu as they are stored.
inline const std::vector<TItemPlan> StoredMainMenu = {
    {"&File", {{"-"}, {"E&xit"}}},
    {"&Help", {{"-"}, {"&About..."}}},
};
inline const std::vector<TItemPlan> StoredTrayMenu = {
    {"&About"}, {"-"}, {"&Restore Main Form", {}, true, true}, {"-"}, {"&Exit"},
};

// The first item of the menu's tree with that caption (depth first); null when none.
inline TMenuItem* SearchItem(TMenu* Menu, const Text& Caption) {
    auto Search = [&](auto& Self, TMenuItem* Holder) -> TMenuItem* {
        for (int I = 0; I < Holder->Count(); ++I) {
            TMenuItem* Item = Holder->Items(I);
            if (Item->Caption() == Caption)
                return Item;
            if (TMenuItem* Found = Self(Self, Item))
                return Found;
        }
        return nullptr;
    };
    return Search(Search, Menu->Items());
}

// The same, for an item the test knows is there.
inline TMenuItem* ItemNamed(TMenu* Menu, const Text& Caption) {
    TMenuItem* Item = SearchItem(Menu, Caption);
    if (!Item)
        throw EInvalidOperation("No item " + Caption);
    return Item;
}

// The command identifier Windows holds for the item at Position.
inline UINT CommandAt(HMENU Menu, int Position) {
    MENUITEMINFOA Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = MIIM_ID;
    if (!GetMenuItemInfoA(Menu, Position, TRUE, &Info))
        return 0;
    return Info.wID;
}
