#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"

namespace {

// What happened, in order: "popup" (OnPopup), "returned" (Popup came back), "click <caption>".
std::vector<Text> Events;

// The open menu, worked from inside its own modal loop as a user would: each tick of a thread timer (the
// menu's loop dispatches it) looks for the menu's window and, once it is there, does the next step.
using TStep = std::function<void(HWND MenuWindow, HMENU Menu)>;

struct TOpenMenu {
    HWND Window = nullptr;
    HMENU Menu = nullptr;
    RECT Rect{};
    Text Shown;
};

TOpenMenu Seen;
std::vector<TStep> Steps;
size_t NextStep = 0;
int Ticks = 0;
constexpr int GiveUpAfterTicks = 200;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    // A menu that the steps did not close must not hold the test for ever.
    if (++Ticks > GiveUpAfterTicks) {
        EndMenu();
        return;
    }
    HWND Window = FindOpenMenuWindow();
    if (!Window)
        return;
    const auto Menu = reinterpret_cast<HMENU>(SendMessageA(Window, MN_GETHMENU, 0, 0));
    if (!Seen.Window) {
        Seen.Window = Window;
        Seen.Menu = Menu;
        GetWindowRect(Window, &Seen.Rect);
        Seen.Shown = DescribeMenu(Menu);
    }
    if (NextStep < Steps.size())
        Steps[NextStep++](Window, Menu);
}

TStep Key(WPARAM VirtualKey) {
    return [VirtualKey](HWND Window, HMENU) { PostMessageA(Window, WM_KEYDOWN, VirtualKey, 0); };
}

// A typed character: an item's access key, or "\r" for Enter.
TStep Char(char Typed) {
    return
        [Typed](HWND Window, HMENU) { PostMessageA(Window, WM_CHAR, static_cast<unsigned char>(Typed), 0); };
}

// A press and release of the right button on the item at Position; the menu reads screen coordinates.
TStep RightClick(int Position) {
    return [Position](HWND Window, HMENU Menu) {
        RECT Item{};
        GetMenuItemRect(nullptr, Menu, Position, &Item);
        const LPARAM At = MAKELPARAM((Item.left + Item.right) / 2, (Item.top + Item.bottom) / 2);
        PostMessageA(Window, WM_RBUTTONDOWN, MK_RBUTTON, At);
        PostMessageA(Window, WM_RBUTTONUP, 0, At);
    };
}

// Handles what is queued, as the application's message loop does.
void HandleQueuedMessages() {
    MSG Msg;
    for (int Round = 0; Round < 5; ++Round) {
        while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageA(&Msg);
        }
        Sleep(10);
    }
}

class PopupMenuShown : public testing::Test {
protected:
    void SetUp() override {
        Events.clear();
        HandleQueuedMessages();
        Tray = ReadMenu<TPopupMenu>(&Form, StoredTrayMenu);
        Tray->OnPopup = [](TObject*) { Events.push_back("popup"); };
        for (int I = 0; I < Tray->Items()->Count(); ++I) {
            TMenuItem* Item = Tray->Items()->Items(I);
            Item->OnClick = [Item](TObject*) { Events.push_back("click " + Item->Caption()); };
        }
    }
    // Shows the menu at the point and works it with the steps; returns once Popup has returned.
    void Show(std::vector<TStep> With, int X = 300, int Y = 200) {
        Seen = {};
        Steps = std::move(With);
        NextStep = 0;
        Ticks = 0;
        const UINT_PTR Timer = SetTimer(nullptr, 0, 20, Tick);
        ASSERT_NE(Timer, 0u);
        Tray->Popup(X, Y);
        Events.push_back("returned");
        KillTimer(nullptr, Timer);
    }
    TMenuItem* Item(const char* Caption) { return ItemNamed(Tray, Caption); }

    TFormStandIn Form;
    TPopupMenu* Tray = nullptr;
};

TEST_F(PopupMenuShown, ChosenCommandRunsFromTheMessageLoopAfterPopupHasReturned) {
    Show({Char('a')});
    ASSERT_NE(Seen.Window, nullptr) << "the menu never showed";
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned"}));
    // Windows has posted the command to the menus' own window.
    MSG Posted;
    ASSERT_TRUE(PeekMessageA(&Posted, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(LOWORD(Posted.wParam), Item("&About")->Command());
    EXPECT_NE(Posted.hwnd, nullptr);

    HandleQueuedMessages();
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned", "click &About"}));
}

TEST_F(PopupMenuShown, OnPopupRunsBeforeTheMenuShowsAndWhatItChangesIsShown) {
    Tray->OnPopup = [this](TObject* Sender) {
        Events.push_back(Sender == Tray ? "popup" : "popup (wrong sender)");
        Item("&About")->SetEnabled(false);
        Item("&Exit")->SetDefault(true);
    };
    Show({Key(VK_ESCAPE)});
    EXPECT_EQ(Seen.Menu, Tray->Handle());
    EXPECT_EQ(Seen.Shown, "~&About|-|&Restore Main Form|-|*&Exit");
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned"}));
}

TEST_F(PopupMenuShown, MenuOpensWithItsTopLeftCornerAtThePoint) {
    Show({Key(VK_ESCAPE)}, 200, 150);
    ASSERT_NE(Seen.Window, nullptr);
    EXPECT_EQ(Seen.Rect.left, 200);
    EXPECT_EQ(Seen.Rect.top, 150);
}

struct TChoice {
    const char* Title;
    std::function<void(TPopupMenu* Menu)> Before;
    std::vector<TStep> Steps;
    std::vector<Text> Clicks;
};

void PrintTo(const TChoice& Case, std::ostream* Out) {
    *Out << Case.Title;
}

class PopupChoice : public PopupMenuShown, public testing::WithParamInterface<TChoice> {};

TEST_P(PopupChoice, RunsTheChosenItemOnly) {
    if (GetParam().Before)
        GetParam().Before(Tray);
    Show(GetParam().Steps);
    ASSERT_NE(Seen.Window, nullptr) << "the menu never showed";
    ASSERT_LT(Ticks, GiveUpAfterTicks) << "the menu did not close by itself";
    // Windows posts a command only for an item it lets the user choose.
    MSG Posted;
    EXPECT_EQ(PeekMessageA(&Posted, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) != FALSE,
              !GetParam().Clicks.empty());
    HandleQueuedMessages();
    std::vector<Text> Expected{"popup", "returned"};
    for (const Text& Click : GetParam().Clicks)
        Expected.push_back("click " + Click);
    EXPECT_EQ(Events, Expected);
}

void DisableRestore(TPopupMenu* Menu) {
    ItemNamed(Menu, "&Restore Main Form")->SetEnabled(false);
    ItemNamed(Menu, "&Restore Main Form")->SetDefault(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupChoice,
    testing::Values(TChoice{"AccessKey", nullptr, {Char('e')}, {"&Exit"}},
                    TChoice{"FirstItemByArrow", nullptr, {Key(VK_DOWN), Char('\r')}, {"&About"}},
                    TChoice{"ArrowsSkipTheSeparator",
                            nullptr,
                            {Key(VK_DOWN), Key(VK_DOWN), Char('\r')},
                            {"&Restore Main Form"}},
                    TChoice{"RightButton", nullptr, {RightClick(4)}, {"&Exit"}},
                    TChoice{"Escape", nullptr, {Key(VK_ESCAPE)}, {}},
                    TChoice{"GreyItemByAccessKey", DisableRestore, {Char('r')}, {}},
                    TChoice{"ItemShownAfterBeingHidden",
                            [](TPopupMenu* Menu) {
                                ItemNamed(Menu, "&About")->SetVisible(false);
                                ItemNamed(Menu, "&About")->SetVisible(true);
                            },
                            {Char('a')},
                            {"&About"}}),
    [](const testing::TestParamInfo<TChoice>& Info) { return Info.param.Title; });

TEST_F(PopupMenuShown, PendingCommandArrivesThoughAnotherPopupMenuGoesMeanwhile) {
    // The hidden window that receives the commands is shared: one menu going must not take it away.
    auto* Other = ReadMenu<TPopupMenu>(&Form, {{"&Other"}});
    Show({Char('e')});
    delete Other;
    HandleQueuedMessages();
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned", "click &Exit"}));
}

} // namespace
