// A program that carries nothing but the single-instance guard on a small form, for the guard's own tests.
#include <windows.h>

#include "platform/abf/abfOneInstance.h"
#include "platform/vcl/ComObj.h"
#include "platform/vcl/Forms.h"

namespace {

class TGuardForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TGuardForm"; }
};

TGuardForm* GuardForm = nullptr;

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RunProgram({&FormsModule, &ComObjModule, &abfModule}, [] {
        Application->Initialize();
        Application->SetTitle("Guard Fixture");
        Application->CreateForm(GuardForm);
        Application->Run();
    });
}
