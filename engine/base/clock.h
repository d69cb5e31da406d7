#pragma once

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

namespace engine {

// The latest time a clock may be set to: the last second of the year 9999, which the calendar
// functions still read, or the latest a 32-bit time_t holds (the web page's).
inline constexpr std::time_t kLatestClock =
    static_cast<std::time_t>(std::min<long long>(253402300799, std::numeric_limits<std::time_t>::max()));

// Seconds since the epoch: the system's clock, or the time a test, the simulator or a replay
// set. A set clock stands still until it is set again.
std::time_t wallClock();
// nullopt goes back to the system clock.
void setWallClock(std::optional<std::time_t> seconds);
// The time set, nullopt while the system's clock runs.
std::optional<std::time_t> fixedWallClock();

}  // namespace engine
