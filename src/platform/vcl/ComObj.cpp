/*
 * Sets up COM through the application's InitProc hook and balances it at module finish, so
 * CoUninitialize follows only a successful CoInitialize, S_FALSE included.
 */
#include "platform/vcl/ComObj.h"

#include <windows.h>
#include <objbase.h>

#include "platform/vcl/Forms.h"

namespace {

bool NeedToUninitialize = false;

void InitComObj() {
    NeedToUninitialize = SUCCEEDED(CoInitialize(nullptr));
}

void ComObjStart() {
    TApplication::InitProc = InitComObj;
}

void ComObjFinish() {
    if (NeedToUninitialize)
        CoUninitialize();
    NeedToUninitialize = false;
}

} // namespace

const TModule ComObjModule = {"ComObj", ComObjStart, ComObjFinish};
