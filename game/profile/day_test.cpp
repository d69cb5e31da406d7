/*
 * Tests whether a moment lies on the current local day and not too many clock hours back.
 */
#include "game/profile/day_test.h"

#include "engine/base/clock.h"

namespace base {

bool hasLoggedInToday(std::time_t t) {
    return hasLoggedInToday(t, engine::wallClock());
}

bool hasLoggedInToday(std::time_t t, std::time_t now) {
    std::tm then{}, today{};
    if (!localtime_r(&t, &then) || !localtime_r(&now, &today)) return false;
    // Only whole hours count: from 08:50, 14:10 still passes (8 + 6 >= 14) but 15:00 does not. A
    // later hour of the same day passes too.
    return then.tm_year == today.tm_year && then.tm_yday == today.tm_yday &&
           then.tm_hour + 6 >= today.tm_hour;
}

}  // namespace base
