#include "platform/ac/acModule.h"

#include "platform/ac/acFormSizeRestrictions.h"

namespace {

void acStart() {
    RegisterCursor(crLinkSelect, "crLinkSelect", LoadCursorA(nullptr, IDC_HAND));
    RegisterComponentClass<TacFormSizeRestrictions>("TacFormSizeRestrictions");
}

} // namespace

const TModule acModule = {"ac", acStart, nullptr};
