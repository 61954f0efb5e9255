/*
 * Checks the removal of "Microsoft " from a product name: case counts, the blank must be there,
 * and the match may stand anywhere, so "Home Microsoft Windows" becomes "Home Windows" and a
 * second occurrence stays.
 */
#include <gtest/gtest.h>

#include "osname/acUtilsText.h"

namespace {

TEST(StripMicrosoftPrefix, RemovesOnlyTheFirstExactOccurrenceWithItsBlank) {
    const struct {
        const char* ProductName;
        const char* Shown;
    } Cases[] = {
        {"Microsoft Windows XP", "Windows XP"},
        {"Windows XP", "Windows XP"},
        {"Microsoft Microsoft Windows", "Microsoft Windows"},
        {"Home Microsoft Windows", "Home Windows"},
        {"microsoft Windows", "microsoft Windows"},
        {"Microsoft(R) Windows", "Microsoft(R) Windows"},
        {"", ""},
        {"Microsoft ", ""},
        {"Microsoft", "Microsoft"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StripMicrosoftPrefix(C.ProductName), C.Shown) << '"' << C.ProductName << '"';
}

} // namespace
