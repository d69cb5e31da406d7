/*
 * Checks hasLoggedInToday() with a table of local times around a fixed current time, then once
 * against the real clock.
 */
#include "game/profile/day_test.h"

#include <gtest/gtest.h>

namespace {

// A local time in January, far from any daylight-saving change.
std::time_t localTime(int year, int day, int hour, int minute = 0) {
    // The month stays 0, which is January.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

TEST(DayTest, ATimeCountsForTodayOnlyWithinSixHoursOfTheCurrentHour) {
    // Whole hours are compared: at 20:30, 14:00 still counts because 20 - 14 = 6, while 13:59
    // gives 7. A later hour of the same day, 23:00, counts too.
    struct Case {
        int year, day, hour, minute;
        bool today;
    } cases[] = {
        {2024, 15, 20, 30, true},  {2024, 15, 14, 0, true},   {2024, 15, 14, 59, true},
        {2024, 15, 13, 59, false}, {2024, 15, 0, 0, false},   {2024, 15, 23, 0, true},
        {2024, 14, 20, 30, false}, {2024, 16, 20, 30, false}, {2023, 15, 20, 30, false},
    };
    std::time_t now = localTime(2024, 15, 20, 30);
    for (const Case& c : cases) {
        EXPECT_EQ(base::hasLoggedInToday(localTime(c.year, c.day, c.hour, c.minute), now), c.today)
            << c.year << "-01-" << c.day << " " << c.hour << ":" << c.minute;
    }
    EXPECT_TRUE(base::hasLoggedInToday(std::time(nullptr)));
}

}  // namespace
