/*
 * Decides at the end of loading whether another copy of the program is running, by means of two
 * named mutexes. Check keeps the check mutex while it tries to take the lifetime mutex, and a copy
 * that fails goes on to ActAsSecondCopy. The lifetime handle is shared by the whole process and
 * given up in the module's finish step. Both names contain the application's title, so the title
 * must be set before the component is loaded.
 */
#include "platform/abf/abfOneInstance.h"

#include <windows.h>

#include "platform/Seams.h"
#include "platform/abf/abfNames.h"
#include "platform/vcl/Forms.h"

namespace {

// One per process, not per component: it must outlive the forms.
HANDLE LifetimeMutex = nullptr;

Text ProgramPath() {
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    return Path;
}

void abfStart() {
    RegisterComponentClass<TabfOneInstance>("TabfOneInstance");
}

void abfFinish() {
    if (LifetimeMutex) {
        // Only the thread that took the mutex in Check can release it. In a second copy, which
        // never owned it, the release fails and just the handle is closed.
        ReleaseMutex(LifetimeMutex);
        CloseHandle(LifetimeMutex);
        LifetimeMutex = nullptr;
    }
}

} // namespace

const TModule abfModule = {"abfOneInstance", abfStart, abfFinish};

TabfOneInstance::TabfOneInstance(TComponent* AOwner) : TComponent(AOwner) {}

bool TabfOneInstance::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    if (Name == "Identifier")
        Identifier = DfmString(Value);
    else if (Name == "ActivatePrevInstance")
        ActivatePrevInstance = DfmBoolean(Value);
    else if (Name == "ShowMessage")
        ShowMessage = DfmBoolean(Value);
    else if (Name == "ExeNameAsIdentifier")
        ExeNameAsIdentifier = DfmBoolean(Value);
    else if (Name == "Message")
        Message = DfmString(Value);
    else if (Name == "OnShowMessage")
        OnShowMessage = Reader.ReadMethod(Value);
    else
        return TComponent::ReadProperty(Name, Value, Reader);
    return true;
}

void TabfOneInstance::Loaded() {
    TComponent::Loaded();
    Check();
}

void TabfOneInstance::Check() {
    const Text Title = Application->Title();
    const Text Id = ExeNameAsIdentifier ? ProgramPath() : Identifier;

    // Cleared so that the test below sees what CreateMutexA reports: for a name that already
    // exists it returns a valid handle and sets the last error.
    SetLastError(0);
    HANDLE CheckMutex = CreateMutexA(nullptr, TRUE, abfCheckMutexName(Title, Id).c_str());
    // Another copy is inside its own check right now: never wait for it.
    if (!CheckMutex || GetLastError() != 0) {
        FSecondCopy = true;
    } else {
        // Created without an owner; the wait of zero length below takes it if it is free.
        if (!LifetimeMutex)
            LifetimeMutex = CreateMutexA(nullptr, FALSE, abfLifetimeMutexName(Title, Id).c_str());
        // Only a running first copy makes this one a second copy; an abandoned mutex passes to this one,
        // and a mutex that cannot be made lets this copy run holding nothing.
        if (LifetimeMutex)
            FSecondCopy = WaitForSingleObject(LifetimeMutex, 0) == WAIT_TIMEOUT;
        ReleaseMutex(CheckMutex);
    }
    // Closed before ActAsSecondCopy, whose message box may stay open: while a handle exists so
    // does the name, and that alone makes the next copy started a second one.
    if (CheckMutex)
        CloseHandle(CheckMutex);
    if (FSecondCopy)
        ActAsSecondCopy();
}

void TabfOneInstance::ActAsSecondCopy() {
    Application->SetShowMainForm(false);
    if (ShowMessage) {
        if (OnShowMessage)
            OnShowMessage(this);
        else
            Seams.MessageBoxA(nullptr, Message.c_str(), Application->Title().c_str(),
                              MB_OK | MB_ICONINFORMATION);
    }
    if (ActivatePrevInstance) {
        const Text Title = Application->Title();
        HWND First = nullptr;
        // This copy's own application window can match class and title too, so the search goes on
        // past it.
        do
            First = FindWindowExA(nullptr, First, "TApplication", Title.c_str());
        while (First && First == Application->Handle());
        if (First && IsWindow(First)) {
            // Opening the minimised window sends it WM_SIZE with SIZE_RESTORED, which also brings
            // back a first copy hidden in its tray.
            if (IsIconic(First))
                OpenIcon(First);
            else
                SetForegroundWindow(First);
        }
    }
    Application->Terminate();
}
