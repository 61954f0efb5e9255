/*
 * Answers which Windows is installed from registry values below HKEY_LOCAL_MACHINE, with the key
 * chosen by Windows family. Nothing is cached: each call asks for the system version and opens the
 * key again.
 */
#include "osname/acSystemInfo.h"

#include "osname/acUtils.h"

namespace {
const char NTVersionKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char WindowsVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

void acSystemInfoStart() {
    RegisterComponentClass<TacSystemInfo>("TacSystemInfo");
}
} // namespace

const TModule acSystemInfoModule = {"acSystemInfo", acSystemInfoStart, nullptr};

Text TacSystemInfo::WinProductName() const {
    return RegReadString(IsWinNT() ? NTVersionKey : WindowsVersionKey, "ProductName", HKEY_LOCAL_MACHINE);
}

Text TacSystemInfo::WinVersion() const {
    // A product name of "Microsoft Windows XP" comes back as "Windows XP".
    if (IsWinNT())
        return StripMicrosoftPrefix(WinProductName());
    return RegReadString(WindowsVersionKey, "Version", HKEY_LOCAL_MACHINE);
}
