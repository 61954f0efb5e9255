/*
 * Derives both mutex names from one base, so copies find each other only when title and identifier
 * agree.
 */
#include "platform/abf/abfNames.h"

#include <algorithm>

Text abfMutexNameBase(const Text& Title, const Text& Identifier) {
    Text Base = Title + Identifier + ".OneInstance.";
    // "C:\a.exe" becomes "C:/a.exe".
    std::replace(Base.begin(), Base.end(), '\\', '/');
    return Base;
}

Text abfCheckMutexName(const Text& Title, const Text& Identifier) {
    return abfMutexNameBase(Title, Identifier) + "CriticalSection";
}

Text abfLifetimeMutexName(const Text& Title, const Text& Identifier) {
    return abfMutexNameBase(Title, Identifier) + "Default";
}
