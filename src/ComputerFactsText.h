// The texts of the Windows-version lines of the main window; no Windows here.
#pragma once

#include <cstdint>

#include "platform/vcl/System.h"

// "Win32s on Windows 3.1", "Win32 on Windows 95", "Windows NT", or empty for any other platform.
Text PlatformText(std::uint32_t PlatformId);
// "Version: major.minor.build", each number the whole unsigned 32-bit field.
Text VersionLine(std::uint32_t Major, std::uint32_t Minor, std::uint32_t Build);

extern const char NoInformationFound[];
extern const char OperatingSystemPrefix[];
