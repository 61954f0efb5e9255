#include "osname/acUtils.h"

#include <cstring>

#include "platform/Seams.h"

TacOSVersion GetOSVersion() {
    OSVERSIONINFOA Info;
    std::memset(&Info, 0, sizeof Info);
    Info.dwOSVersionInfoSize = sizeof Info;
    // A failed query leaves the record zero, which classifies as osUnknown.
    Seams.GetVersionExA(&Info);

    TacVersionRecord Record;
    Record.MajorVersion = Info.dwMajorVersion;
    Record.MinorVersion = Info.dwMinorVersion;
    Record.PlatformId = Info.dwPlatformId;
    static_assert(sizeof Record.CSDVersion == sizeof Info.szCSDVersion);
    std::memcpy(Record.CSDVersion, Info.szCSDVersion, sizeof Record.CSDVersion);
    return ClassifyOSVersion(Record);
}

bool IsWinNT() {
    return IsNTFamily(GetOSVersion());
}

bool RegOpenKeyPath(HKEY& Key, const Text& KeyPath) {
    const Text Path = StripLeadingChar(KeyPath, '\\');
    // Read access only: asking for more is refused to users who may read but not change the key.
    return RegOpenKeyExA(Key, Path.c_str(), 0, KEY_READ, &Key) == ERROR_SUCCESS;
}

bool RegQueryValueData(HKEY Key, const Text& ValueName, DWORD ValueType, void* Buffer, DWORD BufferSize) {
    DWORD Type = ValueType;
    DWORD Size = BufferSize;
    return RegQueryValueExA(Key, ValueName.c_str(), nullptr, &Type, static_cast<BYTE*>(Buffer), &Size) ==
           ERROR_SUCCESS;
}

Text RegReadString(const Text& KeyPath, const Text& ValueName, HKEY Root) {
    Text Result;
    HKEY Key = Root;
    if (!RegOpenKeyPath(Key, KeyPath))
        return Result;
    // Zeroed first, so data that end without a zero byte give exactly the bytes delivered.
    char Buffer[256] = {};
    if (RegQueryValueData(Key, ValueName, REG_SZ, Buffer, sizeof Buffer))
        Result.assign(Buffer, strnlen(Buffer, sizeof Buffer));
    RegCloseKey(Key);
    return Result;
}
