// The forms tests' own small forms, read from the stored forms in forms_test.rc.
#pragma once

#include "WinTestKit.h"
#include "platform/vcl/StdCtrls.h"

template <class TForm> class TTestFormBase : public TForm {
public:
    using TForm::TForm;
    // Counts per form object, so two forms of one class do not mix their activations.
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
    // Counts before calling the hook, so a creation whose hook throws is still counted as 1. The
    // check guards against an empty std::function, which would throw std::bad_function_call when
    // called.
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
    // Null until AssignPublishedField is called with the name "OKButton".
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

// Its creation is expected to fail with EReadError on the property NoSuchProperty, so it needs no
// handlers.
class TBadTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TBadTestForm"; }
};

// Its creation is expected to fail with EResNotFound, before any property is read.
class TMissingTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TMissingTestForm"; }
};
