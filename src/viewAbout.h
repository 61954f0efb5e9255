// TAboutBox: the About box, wholly its stored form; it has no code of its own.
#pragma once

#include "platform/ac/acURLLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TAboutBox : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TAboutBox"; }

    TPanel* Panel1 = nullptr;
    TButton* OKButton = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    TLabel* Label1 = nullptr;
    TacURLLabel* acURLLabel1 = nullptr;

    bool AssignPublishedField(const Text& Name, TComponent* Component) override;
};

extern TAboutBox* AboutBox;
