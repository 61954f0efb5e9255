// What the in-process tests share: the platform's modules brought up per test, message pumping, actions run
// later from inside a message loop, and a recorder for the error boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

// The start and end steps of the class library and the component packs around each test; the title is
// "Forms Test".
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Handles messages until Done gives true or TimeoutMs pass; the result of Done.
bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs = 3000);
void PumpFor(int Milliseconds);

// Runs Action once, about DelayMs from now, from whichever message loop runs then.
void RunLater(int DelayMs, std::function<void()> Action);

// What Windows shows of a menu, one item after the other, "|" between them: "-" a separator, "*" before the
// default item, "~" before a grey one, a submenu's items in brackets after its caption.
std::string DescribeMenu(HMENU Menu);
// The pop-up menu window of this process that is open now, or null.
HWND FindOpenMenuWindow();

// An open pop-up menu worked from inside its own modal loop, as a user works it: each tick of a thread timer
// (the menu's loop dispatches it) looks for the open menu and, once it is there, does the next step.
// One driver at a time.
using TMenuStep = std::function<void(HWND MenuWindow, HMENU Menu)>;
class TMenuDriver {
public:
    explicit TMenuDriver(std::vector<TMenuStep> Steps);
    ~TMenuDriver();
    TMenuDriver(const TMenuDriver&) = delete;
    TMenuDriver& operator=(const TMenuDriver&) = delete;

    bool Opened() const;
    HMENU Menu() const;
    // The menu was still open when the driver gave up and closed it.
    bool GaveUp() const;
    // What the menu showed when it opened (see DescribeMenu) and where.
    const std::string& Shown() const;
    RECT Rect() const;
    // Whether a WM_NULL for Window was waiting in the queue while the menu was open.
    bool NullQueuedWhileOpen() const;
    // The foreground window while the menu was open.
    HWND Foreground() const;
    void WatchNullFor(HWND Window);

private:
    UINT_PTR FTimer = 0;
};
TMenuStep MenuKey(WPARAM VirtualKey);
// An item's access key, or '\r' for Enter.
TMenuStep MenuChar(char Typed);

struct TRecordedBox {
    HWND Owner;
    std::string Text;
    std::string Caption;
    UINT Type;
};
// Every box shown while it lives, answered with OK at once.
class TMessageBoxRecorder {
public:
    TMessageBoxRecorder();
    ~TMessageBoxRecorder();
    const std::vector<TRecordedBox>& Boxes() const;
};
