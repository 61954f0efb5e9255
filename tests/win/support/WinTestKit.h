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
