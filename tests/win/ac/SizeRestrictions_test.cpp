/*
 * Checks the size limits on a real form window, both by resizing it and by comparing its answer to
 * WM_GETMINMAXINFO with the one Windows gives by default. The tests that set no limits rely on
 * those the form has once created, which hold it at 236 by 421.
 */
#include "AcTestForm.h"

namespace {

SIZE OuterSize(HWND Wnd) {
    RECT R;
    GetWindowRect(Wnd, &R);
    return {R.right - R.left, R.bottom - R.top};
}

TEST_F(FormsTest, TheOuterLimitsHoldTheFormAtItsSizeWhateverItIsAskedToTake) {
    TAcTestForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->Show();
    // Larger, smaller, and off by one in width alone, so both the minimum and the maximum have to
    // work.
    const SIZE Sizes[] = {{400, 500}, {100, 100}, {236, 600}, {237, 421}};
    for (const SIZE& Asked : Sizes) {
        SetWindowPos(Form->Handle(), nullptr, 0, 0, Asked.cx, Asked.cy, SWP_NOMOVE | SWP_NOZORDER);
        const SIZE Got = OuterSize(Form->Handle());
        EXPECT_EQ(Got.cx, 236) << Asked.cx << "x" << Asked.cy;
        EXPECT_EQ(Got.cy, 421) << Asked.cx << "x" << Asked.cy;
    }
}

TEST_F(FormsTest, TheLimitsReplaceOnlyTheTrackSizesOfTheWindowsOwnAnswer) {
    TAcTestForm* Form = nullptr;
    Application->CreateForm(Form);
    MINMAXINFO Own{}, Answered{};
    // Calling the default procedure directly passes by the form's own handling, so Own is what
    // Windows answers without the limits.
    DefWindowProcA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Own));
    SendMessageA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Answered));
    EXPECT_EQ(Answered.ptMinTrackSize.x, 236);
    EXPECT_EQ(Answered.ptMinTrackSize.y, 421);
    EXPECT_EQ(Answered.ptMaxTrackSize.x, 236);
    EXPECT_EQ(Answered.ptMaxTrackSize.y, 421);
    EXPECT_EQ(Answered.ptMaxSize.x, Own.ptMaxSize.x);
    EXPECT_EQ(Answered.ptMaxSize.y, Own.ptMaxSize.y);
    EXPECT_EQ(Answered.ptMaxPosition.x, Own.ptMaxPosition.x);
}

TEST_F(FormsTest, AClientLimitCountsTheFrameInAndNoLimitLeavesTheWindowsAnswer) {
    TAcTestForm* Form = nullptr;
    Application->CreateForm(Form);
    auto* Limits = Form->acFormSizeRestrictions1;
    // The flag marks a client width, so the frame is added: with a frame 16 wide, 200 becomes 216.
    // A limit of 0 means none.
    Limits->MinWidth = {200, true};
    Limits->MaxWidth = {0, false};
    RECT Outer, Client;
    GetWindowRect(Form->Handle(), &Outer);
    GetClientRect(Form->Handle(), &Client);
    MINMAXINFO Own{}, Answered{};
    DefWindowProcA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Own));
    SendMessageA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Answered));
    // A client rectangle starts at 0, so its right edge is its width.
    EXPECT_EQ(Answered.ptMinTrackSize.x, 200 + (Outer.right - Outer.left) - Client.right);
    EXPECT_EQ(Answered.ptMaxTrackSize.x, Own.ptMaxTrackSize.x);
}

} // namespace
