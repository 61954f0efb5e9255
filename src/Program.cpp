#include "Program.h"

#include "mainform.h"
#include "viewAbout.h"

#include "osname/acSystemInfo.h"
#include "platform/abf/abfOneInstance.h"
#include "platform/ac/acModule.h"
#include "platform/vcl/ComObj.h"
#include "platform/vcl/Forms.h"

std::span<const TModule* const> QuintrelModules() {
    // Each module after those it uses; they end in the reverse order: the guard releases its mutex
    // before COM goes, and the application window goes last.
    static const TModule* const Modules[] = {&FormsModule, &ComObjModule, &abfModule, &acModule,
                                             &acSystemInfoModule};
    return Modules;
}

void QuintrelMain() {
    Application->Initialize();
    // Before the main window: the single-instance check builds its names from the title.
    Application->SetTitle("Quintrel");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->Run();
}
