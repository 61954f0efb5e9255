// TabfOneInstance: the single-instance guard. Its completion step decides whether this copy of the program is
// the first one; a second copy shows nothing, brings the first one forward and ends.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/Startup.h"

class TabfOneInstance : public TComponent {
public:
    explicit TabfOneInstance(TComponent* AOwner);
    const char* ClassName() const override { return "TabfOneInstance"; }

    Text Identifier;
    bool ActivatePrevInstance = true;
    bool ShowMessage = false;
    // Uses the program file's path instead of Identifier.
    bool ExeNameAsIdentifier = false;
    Text Message;
    TNotifyEvent OnShowMessage;

    // Settled once, by the check; a second copy never becomes the first.
    bool IsSecondCopy() const { return FSecondCopy; }

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;
    void Loaded() override;

private:
    void Check();
    void ActAsSecondCopy();
    bool FSecondCopy = false;
};

// Holds the lifetime mutex handle of this process and releases it at the end, after the forms are gone.
extern const TModule abfModule;
