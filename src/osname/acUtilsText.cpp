/*
 * Turns a version record into one of the TacOSVersion values and tidies texts read from Windows.
 * The classification looks at the platform first, then the version numbers, and for two Windows 9x
 * releases also at the trimmed service-pack text. The functions keep no changing state and work on
 * their arguments alone.
 */
#include "osname/acUtilsText.h"

#include <cstring>

namespace {

bool IsTrimmed(char C) {
    const auto Code = static_cast<unsigned char>(C);
    return Code >= 1 && Code <= 32;
}

} // namespace

Text PrepareServicePackText(const char (&CSDVersion)[128]) {
    // The length is bounded by the array because a full field may have no terminating zero.
    const std::size_t Length = strnlen(CSDVersion, sizeof CSDVersion);
    std::size_t First = 0;
    std::size_t Last = Length;
    while (First < Last && IsTrimmed(CSDVersion[First]))
        ++First;
    while (Last > First && IsTrimmed(CSDVersion[Last - 1]))
        --Last;
    return Text(CSDVersion + First, Last - First);
}

TacOSVersion ClassifyOSVersion(const TacVersionRecord& Info) {
    if (Info.PlatformId == acPlatformWin32NT) {
        switch (Info.MajorVersion) {
        case 3:
            return osNT3;
        case 4:
            return osNT4;
        case 5:
            return Info.MinorVersion == 0 ? os2K : osXP;
        default:
            return osUnknown;
        }
    }
    // A service-pack text of " B " is trimmed to "B" and so gives os95OSR2.
    if (Info.MajorVersion == 4 && Info.MinorVersion == 0)
        return PrepareServicePackText(Info.CSDVersion) == "B" ? os95OSR2 : os95;
    if (Info.MajorVersion == 4 && Info.MinorVersion == 10)
        return PrepareServicePackText(Info.CSDVersion) == "A" ? os98SE : os98;
    return osUnknown;
}

bool IsNTFamily(TacOSVersion Version) {
    return Version == osNT3 || Version == osNT4 || Version == os2K || Version == osXP;
}

Text StripLeadingChar(const Text& Source, char C) {
    const std::size_t First = Source.find_first_not_of(C);
    // A source that is empty or consists of C alone has no first other character, and substr would
    // throw on npos.
    return First == Text::npos ? Text() : Source.substr(First);
}

Text StripMicrosoftPrefix(const Text& ProductName) {
    static const Text Prefix = "Microsoft ";
    Text Result = ProductName;
    if (const auto At = Result.find(Prefix); At != Text::npos)
        Result.erase(At, Prefix.size());
    return Result;
}
