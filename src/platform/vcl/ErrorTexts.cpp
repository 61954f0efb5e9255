/*
 * Builds the wording of two error messages as plain strings and leaves showing them to the caller.
 */
#include "platform/vcl/ErrorTexts.h"

#include <cstdio>

Text ErrorBoxText(const Text& Message) {
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > static_cast<unsigned char>('.'))
        return Message + ".";
    return Message;
}

Text StartupErrorText(const Text& ClassName, const Text& ModuleName, std::uintptr_t Address,
                      const Text& Message) {
    // Two hex digits for each byte plus the terminator: a four-byte 0x401000 prints as 00401000.
    char Hex[2 * sizeof Address + 1];
    std::snprintf(Hex, sizeof Hex, "%0*llX", static_cast<int>(2 * sizeof Address),
                  static_cast<unsigned long long>(Address));
    return Format("Exception %s in module %s at %s.\n%s", {ClassName, ModuleName, Hex, Message});
}
