/*
 * Checks the two mutex names: title and identifier joined without a separator, then a suffix for
 * the role. Windows reserves the backslash in such names for namespace prefixes.
 */
#include <gtest/gtest.h>

#include "platform/abf/abfNames.h"

namespace {

TEST(abfMutexNames, JoinTitleIdentifierAndRoleWithSlashesForBackslashes) {
    EXPECT_EQ(abfCheckMutexName("Quintrel", "Quintrel"), "QuintrelQuintrel.OneInstance.CriticalSection");
    EXPECT_EQ(abfLifetimeMutexName("Quintrel", "Quintrel"), "QuintrelQuintrel.OneInstance.Default");
    EXPECT_EQ(abfLifetimeMutexName("C:\\Tools\\Q", "Id\\1"), "C:/Tools/QId/1.OneInstance.Default");
    EXPECT_EQ(abfCheckMutexName("", ""), ".OneInstance.CriticalSection");
}

} // namespace
