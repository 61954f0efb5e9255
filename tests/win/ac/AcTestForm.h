// The ac tests' form: a link label, a size restriction and a system information component.
#pragma once

#include "WinTestKit.h"
#include "osname/acSystemInfo.h"
#include "platform/ac/acFormSizeRestrictions.h"
#include "platform/ac/acURLLabel.h"

class TAcTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TAcTestForm"; }
    TacURLLabel* acURLLabel1 = nullptr;
    TacFormSizeRestrictions* acFormSizeRestrictions1 = nullptr;
    TacSystemInfo* acSystemInfo1 = nullptr;
    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
};
