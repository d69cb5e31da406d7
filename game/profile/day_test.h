#pragma once

#include <ctime>

namespace base {

// True when `t` (seconds since the epoch) falls on today's local calendar day and its hour plus
// six is not before the current hour.
bool hasLoggedInToday(std::time_t t);
// The same, with "now" given.
bool hasLoggedInToday(std::time_t t, std::time_t now);

}  // namespace base
