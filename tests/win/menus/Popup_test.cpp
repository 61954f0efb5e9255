/*
 * Opens a real popup menu, works it with keys or clicks from a TMenuDriver, and checks which
 * handlers ran and in what order. The handlers append to the shared Events list, and Show adds
 * "returned" when Popup comes back. Windows posts a chosen command instead of calling its handler,
 * so the click is logged only once HandleQueuedMessages has run. Events and the thread's message
 * queue outlive a single test, which is why SetUp empties both before it builds the menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MenuFixture.h"

namespace {

// What happened, in order: "popup" (OnPopup), "returned" (Popup came back), "click <caption>".
std::vector<Text> Events;

// A press and release of the right button on the item at Position; the menu reads screen coordinates.
TMenuStep RightClick(int Position) {
    // Position is captured by value, since the step runs after this function has returned.
    return [Position](HWND Window, HMENU Menu) {
        RECT Item{};
        GetMenuItemRect(nullptr, Menu, Position, &Item);
        // Aims at the middle of the item: with edges 300 and 420 the click lands at 360.
        const LPARAM At = MAKELPARAM((Item.left + Item.right) / 2, (Item.top + Item.bottom) / 2);
        PostMessageA(Window, WM_RBUTTONDOWN, MK_RBUTTON, At);
        PostMessageA(Window, WM_RBUTTONUP, 0, At);
    };
}

// Handles what is queued, as the application's message loop does.
void HandleQueuedMessages() {
    MSG Msg;
    // Several rounds with a pause catch messages that arrive after the queue was first found
    // empty; the sleeps alone give them about 50 ms.
    for (int Round = 0; Round < 5; ++Round) {
        // The null window takes messages for every window of this thread, which the commands need
        // because they go to the menus' own window and not to one the test knows.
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
        // A command left over from an earlier test would otherwise be found by the later peeks for
        // WM_COMMAND.
        HandleQueuedMessages();
        Tray = ReadMenu<TPopupMenu>(&Form, StoredTrayMenu);
        Tray->OnPopup = [](TObject*) { Events.push_back("popup"); };
        for (int I = 0; I < Tray->Items()->Count(); ++I) {
            TMenuItem* Item = Tray->Items()->Items(I);
            // The caption is read when the handler runs, so a later SetCaption changes what is
            // logged. Lines get a handler too, so a click wrongly given to one would appear in
            // Events.
            Item->OnClick = [Item](TObject*) { Events.push_back("click " + Item->Caption()); };
        }
    }
    // Shows the menu at the point and works it with the steps; returns once Popup has returned.
    void Show(std::vector<TMenuStep> With, int X = 300, int Y = 200) {
        // The driver must exist before Popup, which does not return until the menu has closed;
        // Seen keeps it afterwards for the test's questions.
        Seen = std::make_unique<TMenuDriver>(std::move(With));
        Tray->Popup(X, Y);
        Events.push_back("returned");
    }
    TMenuItem* Item(const char* Caption) { return ItemNamed(Tray, Caption); }

    TFormStandIn Form;
    TPopupMenu* Tray = nullptr;
    std::unique_ptr<TMenuDriver> Seen;
};

TEST_F(PopupMenuShown, ChosenCommandRunsFromTheMessageLoopAfterPopupHasReturned) {
    Show({MenuChar('a')});
    ASSERT_TRUE(Seen->Opened()) << "the menu never showed";
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned"}));
    // Windows has posted the command to the menus' own window.
    MSG Posted;
    // PM_NOREMOVE leaves the command in the queue, so that HandleQueuedMessages can still deliver
    // it below.
    ASSERT_TRUE(PeekMessageA(&Posted, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(LOWORD(Posted.wParam), Item("&About")->Command());
    // A message without a window is never passed to a window procedure, so the handler could not
    // run from it.
    EXPECT_NE(Posted.hwnd, nullptr);

    HandleQueuedMessages();
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned", "click &About"}));
}

TEST_F(PopupMenuShown, OnPopupRunsBeforeTheMenuShowsAndWhatItChangesIsShown) {
    // Takes the place of the handler from SetUp, so it has to log "popup" itself.
    Tray->OnPopup = [this](TObject* Sender) {
        Events.push_back(Sender == Tray ? "popup" : "popup (wrong sender)");
        Item("&About")->SetEnabled(false);
        Item("&Exit")->SetDefault(true);
    };
    Show({MenuKey(VK_ESCAPE)});
    EXPECT_EQ(Seen->Menu(), Tray->Handle());
    EXPECT_EQ(Seen->Shown(), "~&About|-|&Restore Main Form|-|*&Exit");
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned"}));
}

TEST_F(PopupMenuShown, MenuOpensWithItsTopLeftCornerAtThePoint) {
    // Windows moves a menu that does not fit on the screen, so the point has to leave room to its
    // right and below.
    Show({MenuKey(VK_ESCAPE)}, 200, 150);
    ASSERT_TRUE(Seen->Opened());
    EXPECT_EQ(Seen->Rect().left, 200);
    EXPECT_EQ(Seen->Rect().top, 150);
}

// Before may be empty, and empty Clicks mean that no command may be posted at all.
struct TChoice {
    const char* Title;
    std::function<void(TPopupMenu* Menu)> Before;
    std::vector<TMenuStep> Steps;
    std::vector<Text> Clicks;
};

void PrintTo(const TChoice& Case, std::ostream* Out) {
    *Out << Case.Title;
}

// PopupMenuShown already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PopupChoice : public PopupMenuShown, public testing::WithParamInterface<TChoice> {};

TEST_P(PopupChoice, RunsTheChosenItemOnly) {
    // Calling an empty std::function throws, and most cases pass nullptr here.
    if (GetParam().Before)
        GetParam().Before(Tray);
    Show(GetParam().Steps);
    ASSERT_TRUE(Seen->Opened()) << "the menu never showed";
    ASSERT_FALSE(Seen->GaveUp()) << "the menu did not close by itself";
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

// In the stored tray menu the first Down selects position 0 and the second passes the line at 1 to
// reach 2, the restore item. RightClick counts from 0 too, so 4 is "&Exit". The greyed item's
// access key must close the menu without a command.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupChoice,
    testing::Values(TChoice{"AccessKey", nullptr, {MenuChar('e')}, {"&Exit"}},
                    TChoice{"FirstItemByArrow", nullptr, {MenuKey(VK_DOWN), MenuChar('\r')}, {"&About"}},
                    TChoice{"ArrowsSkipTheSeparator",
                            nullptr,
                            {MenuKey(VK_DOWN), MenuKey(VK_DOWN), MenuChar('\r')},
                            {"&Restore Main Form"}},
                    TChoice{"RightButton", nullptr, {RightClick(4)}, {"&Exit"}},
                    TChoice{"Escape", nullptr, {MenuKey(VK_ESCAPE)}, {}},
                    TChoice{"GreyItemByAccessKey", DisableRestore, {MenuChar('r')}, {}},
                    TChoice{"ItemShownAfterBeingHidden",
                            [](TPopupMenu* Menu) {
                                ItemNamed(Menu, "&About")->SetVisible(false);
                                ItemNamed(Menu, "&About")->SetVisible(true);
                            },
                            {MenuChar('a')},
                            {"&About"}}),
    [](const testing::TestParamInfo<TChoice>& Info) { return Info.param.Title; });

TEST_F(PopupMenuShown, PendingCommandArrivesThoughAnotherPopupMenuGoesMeanwhile) {
    // The hidden window that receives the commands is shared: one menu going must not take it away.
    auto* Other = ReadMenu<TPopupMenu>(&Form, {{"&Other"}});
    Show({MenuChar('e')});
    // The command for "&Exit" is posted but not yet delivered here, which is the moment when
    // losing the shared window would lose the click.
    delete Other;
    HandleQueuedMessages();
    EXPECT_EQ(Events, (std::vector<Text>{"popup", "returned", "click &Exit"}));
}

} // namespace
