/*
 * Registers the component classes and the hand cursor, which must happen before a form that names
 * them is loaded; the module has no finish step.
 */
#include "platform/ac/acModule.h"

#include "platform/ac/acFormSizeRestrictions.h"
#include "platform/ac/acURLLabel.h"
#include "platform/ac/acTrayIcon.h"

namespace {

void acStart() {
    RegisterCursor(crLinkSelect, "crLinkSelect", LoadCursorA(nullptr, IDC_HAND));
    RegisterComponentClass<TacFormSizeRestrictions>("TacFormSizeRestrictions");
    RegisterComponentClass<TacURLLabel>("TacURLLabel");
    RegisterComponentClass<TacTrayIcon>("TacTrayIcon");
}

} // namespace

const TModule acModule = {"ac", acStart, nullptr};
