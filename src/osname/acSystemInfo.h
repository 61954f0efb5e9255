// TacSystemInfo: facts about the computer; here the installed Windows product's name, read afresh each time.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/Startup.h"

class TacSystemInfo : public TComponent {
public:
    explicit TacSystemInfo(TComponent* AOwner) : TComponent(AOwner) {}
    const char* ClassName() const override { return "TacSystemInfo"; }

    // The product name as the registry holds it (the NT or the Windows version key); empty when unreadable.
    Text WinProductName() const;
    // On the NT family the product name without its first "Microsoft ", else the Windows version key's
    // "Version" value; empty when unreadable.
    Text WinVersion() const;
};

// Registers the class for stored forms.
extern const TModule acSystemInfoModule;
