/*
 * Connects the components of the test form to its fields by name, through a table built at the
 * first call and shared by all instances.
 */
#include "AcTestForm.h"

bool TAcTestForm::AssignPublishedField(const Text& Name, TComponent* Component) {
    static const auto Table = [] {
        TPublishedTable<TAcTestForm> T;
        T.Field("acURLLabel1", &TAcTestForm::acURLLabel1)
            .Field("acFormSizeRestrictions1", &TAcTestForm::acFormSizeRestrictions1)
            .Field("acSystemInfo1", &TAcTestForm::acSystemInfo1);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}
