/*
 * Checks two functions that build error message texts: one closes a message with a full stop where
 * its last character calls for it, the other composes the startup error report.
 */
#include <gtest/gtest.h>

#include "platform/vcl/ErrorTexts.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    // The last byte decides by its code: "!" (0x21) sorts before "." (0x2E) and gets nothing,
    // while "/" (0x2F) and "?" (0x3F) sort after it.
    const struct {
        const char* Message;
        const char* Shown;
    } Cases[] = {
        {"Cannot make a visible window modal", "Cannot make a visible window modal."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(see above)", "(see above)"},
        {"trailing blank ", "trailing blank "},
        {"", ""},
        {"Line 3", "Line 3."},
        {"C:/path/", "C:/path/."},
        {"Time:", "Time:."},
        {"Why?", "Why?."},
        {"comma,", "comma,"},
        {"caf\xE9", "caf\xE9."}, // bytes above 127 sort after "." too
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ErrorBoxText(C.Message), C.Shown) << '"' << C.Message << '"';
}

TEST(StartupErrorText, NamesTheClassTheModuleAndTheAddressAndPutsTheMessageBelow) {
    // The address is padded to pointer width, 8 hex digits or 16.
    EXPECT_EQ(StartupErrorText("EReadError", "Quintrel.exe", 0x0040A2F3,
                               "Error reading Timer1.OnTimer: Not enough timers available"),
              Text(sizeof(void*) == 4
                       ? "Exception EReadError in module Quintrel.exe at 0040A2F3.\n"
                       : "Exception EReadError in module Quintrel.exe at 000000000040A2F3.\n") +
                  "Error reading Timer1.OnTimer: Not enough timers available");
}

} // namespace
