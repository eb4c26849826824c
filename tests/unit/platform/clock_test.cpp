// The system's local clock, natively and under Wine: the stamp takes its
// weekday from the reading, so the reading's weekday must be its date's.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace mzb::platform {
namespace {

// 0 = Sunday, for a date of the Gregorian calendar.
int WeekdayOf(int year, int month, int day) {
    static const int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
}

TEST(SystemClock, GivesTheWeekdayOfItsDate) {
    EXPECT_EQ(WeekdayOf(2024, 1, 7), 0);
    EXPECT_EQ(WeekdayOf(2026, 12, 22), 2);
    const LocalTime now = SystemClock().Now();
    ASSERT_GE(now.month, 1);
    ASSERT_LE(now.month, 12);
    EXPECT_EQ(now.dayOfWeek, WeekdayOf(now.year, now.month, now.day));
}

}  // namespace
}  // namespace mzb::platform
