/*
 * Turns the numbers of the Windows version into the texts shown for them, without calling the
 * system.
 */
#include "ComputerFactsText.h"

const char NoInformationFound[] = "No information found.";
const char OperatingSystemPrefix[] = "Operating System: ";

Text PlatformText(std::uint32_t PlatformId) {
    switch (PlatformId) {
    case 0:
        return "Win32s on Windows 3.1";
    case 1:
        return "Win32 on Windows 95";
    case 2:
        return "Windows NT";
    default:
        return {};
    }
}

// For example, 6, 1 and 7601 give "Version: 6.1.7601".
Text VersionLine(std::uint32_t Major, std::uint32_t Minor, std::uint32_t Build) {
    return "Version: " + UIntToStr(Major) + "." + UIntToStr(Minor) + "." + UIntToStr(Build);
}
