#include "platform/Seams.h"

#include <mmsystem.h>

namespace {

// Looked up on first use, so the program still starts on a Windows without it.
ULONGLONG WINAPI ResolveTickCount64() {
    using TGetTickCount64 = ULONGLONG(WINAPI*)();
    const auto Found = reinterpret_cast<TGetTickCount64>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
    Seams.GetTickCount64 = Found;
    return ReadTickCount();
}

} // namespace

TWinSeams Seams = {
    ResolveTickCount64, ::GetTickCount,      ::GetVersionExA, ::GetComputerNameA, ::GetUserNameA,
    ::SetTimer,         ::Shell_NotifyIconA, ::PlaySoundA,    ::ShellExecuteA,    ::MessageBoxA,
};

ULONGLONG ReadTickCount() {
    if (Seams.GetTickCount64)
        return Seams.GetTickCount64();
    return Seams.GetTickCount();
}
