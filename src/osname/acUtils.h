// acUtils: the running Windows version and the reading of one registry text value.
#pragma once

#include <windows.h>

#include "osname/acUtilsText.h"

// Asks Windows afresh at every call; a failed query classifies as osUnknown.
TacOSVersion GetOSVersion();
bool IsWinNT();

// Opens KeyPath (leading backslashes removed) below the root held in Key, for reading.
bool RegOpenKeyPath(HKEY& Key, const Text& KeyPath);
// One value's data into the caller's buffer; values of every type are accepted.
bool RegQueryValueData(HKEY Key, const Text& ValueName, DWORD ValueType, void* Buffer, DWORD BufferSize);
// The value's text, or empty when the key cannot be opened or the value is missing, refused
// or longer than 255 characters.
Text RegReadString(const Text& KeyPath, const Text& ValueName, HKEY Root);
