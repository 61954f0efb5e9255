/*
 * Connects the names used in the stored forms to members of the test forms. Each lookup goes
 * through a table of member pointers, and the object at hand is passed in with every call.
 */
#include "FormsTestKit.h"

TNotifyEvent TMainTestForm::FindPublishedMethod(const Text& Name) {
    // Built at the first call and then shared by all instances, which works because it holds
    // member pointers and no object. A handler missing here cannot be found by name, even if the
    // class has it.
    static const auto Table = [] {
        TPublishedTable<TMainTestForm> T;
        T.Method("FormActivate", &TMainTestForm::FormActivate)
            .Method("FormCreate", &TMainTestForm::FormCreate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}

bool TModalTestForm::AssignPublishedField(const Text& Name, TComponent* Component) {
    static const auto Table = [] {
        TPublishedTable<TModalTestForm> T;
        T.Field("OKButton", &TModalTestForm::OKButton);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}

TNotifyEvent TModalTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TModalTestForm> T;
        T.Method("FormActivate", &TModalTestForm::FormActivate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}

TNotifyEvent TOtherTestForm::FindPublishedMethod(const Text& Name) {
    static const auto Table = [] {
        TPublishedTable<TOtherTestForm> T;
        T.Method("FormActivate", &TOtherTestForm::FormActivate);
        return T;
    }();
    return Table.FindMethod(*this, Name);
}
