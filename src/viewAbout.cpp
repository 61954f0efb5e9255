/*
 * Connects component names from the stored form with the About box's member pointers.
 */
#include "viewAbout.h"

TAboutBox* AboutBox = nullptr;

bool TAboutBox::AssignPublishedField(const Text& Name, TComponent* Component) {
    // Built on the first call and then reused. Its entries are pointers to members, not addresses
    // inside one box, so it fits every instance.
    static const auto Table = [] {
        TPublishedTable<TAboutBox> T;
        T.Field("Panel1", &TAboutBox::Panel1)
            .Field("OKButton", &TAboutBox::OKButton)
            .Field("ProgramIcon", &TAboutBox::ProgramIcon)
            .Field("ProductName", &TAboutBox::ProductName)
            .Field("Version", &TAboutBox::Version)
            .Field("Label1", &TAboutBox::Label1)
            .Field("acURLLabel1", &TAboutBox::acURLLabel1);
        return T;
    }();
    return Table.AssignField(*this, Name, Component);
}
