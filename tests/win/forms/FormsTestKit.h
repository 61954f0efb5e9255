// What the forms tests share: the class library brought up per test, small test forms, message pumping,
// actions run later from inside a message loop, and a recorder for the error boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// The class library's start and end steps around each test; the title is "Forms Test".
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

template <class TForm> class TTestFormBase : public TForm {
public:
    using TForm::TForm;
    int Activations = 0;
    void FormActivate(TObject*) { ++Activations; }
};

class TMainTestForm : public TTestFormBase<TForm> {
public:
    using TTestFormBase::TTestFormBase;
    const char* ClassName() const override { return "TMainTestForm"; }
    int Creations = 0;
    // What the next form's OnCreate does besides counting.
    static inline std::function<void()> WhenCreated;
    void FormCreate(TObject*) {
        ++Creations;
        if (WhenCreated)
            WhenCreated();
    }
    TNotifyEvent FindPublishedMethod(const Text& Name) override;
};

class TModalTestForm : public TTestFormBase<TForm> {
public:
    using TTestFormBase::TTestFormBase;
    const char* ClassName() const override { return "TModalTestForm"; }
    TButton* OKButton = nullptr;
    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
    TNotifyEvent FindPublishedMethod(const Text& Name) override;
};

class TOtherTestForm : public TTestFormBase<TForm> {
public:
    using TTestFormBase::TTestFormBase;
    const char* ClassName() const override { return "TOtherTestForm"; }
    TNotifyEvent FindPublishedMethod(const Text& Name) override;
};

class TBadTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TBadTestForm"; }
};

class TMissingTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TMissingTestForm"; }
};
