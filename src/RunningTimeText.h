// The running-time text: days, hours, minutes and seconds from a count of milliseconds since start-up.
#pragma once

#include <cstdint>

#include "platform/vcl/System.h"

// "D Days H Hours M Minutes S Seconds"; the milliseconds are dropped and the words stay plural.
// The count is 64-bit so the day count goes on past the 49.7 days of a 32-bit tick count.
Text FormatRunningTime(std::uint64_t Milliseconds);
