#include "stamp/stamp.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_settings.h"

namespace mzb::stamp {
namespace {

TEST(WeekdayAbbreviation, UsesTheGermanTableFromSunday) {
    const char* const expected[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int day = 0; day < platform::kDaysPerWeek; ++day) {
        platform::LocalTime reading = testing::January5At(12, 0, 0);
        // The date stays 5 January while the weekday number runs from 0 to 6, so the text must
        // come from dayOfWeek and not be worked out from the date.
        reading.dayOfWeek = day;
        EXPECT_EQ(WeekdayAbbreviation(reading), expected[day]) << "day " << day;
    }
}

TEST(WeekdayAbbreviation, IgnoresTheRegionalDayNames) {
    // Sunday 7 January 2024; the text depends on the reading alone.
    EXPECT_EQ(WeekdayAbbreviation(testing::Reading(2024, 1, 7, 0, 9, 0, 0)), "So");
}

struct MaskCase {
    const char* mask;
    std::string prefix;
    std::string line;
};

// W = "Mo", D = "08.01.2024", T = "09:05:07", the text "text".
const MaskCase kMaskCases[] = {
    {"", "", "text"},
    {"0000", "", "text"},
    {"5", " Mo ", " Mo text"},
    {"05", " 08.01.2024 ", " 08.01.2024 text"},
    {"005", " 09:05:07 ", " 09:05:07 text"},
    {"55", " Mo  08.01.2024 ", " Mo  08.01.2024 text"},
    {"505", " Mo  09:05:07 ", " Mo  09:05:07 text"},
    {"055", " 08.01.2024  09:05:07 ", " 08.01.2024  09:05:07 text"},
    {"555", " Mo  08.01.2024  09:05:07 ", " Mo  08.01.2024  09:05:07 text"},
    {"0005", "", "text "},
    {"5005", " Mo ", "text  Mo "},
    {"0505", " 08.01.2024 ", "text  08.01.2024 "},
    {"0055", " 09:05:07 ", "text  09:05:07 "},
    {"5505", " Mo  08.01.2024 ", "text  Mo  08.01.2024 "},
    {"5055", " Mo  09:05:07 ", "text  Mo  09:05:07 "},
    {"0555", " 08.01.2024  09:05:07 ", "text  08.01.2024  09:05:07 "},
    {"5555", " Mo  08.01.2024  09:05:07 ", "text  Mo  08.01.2024  09:05:07 "},
    // Only "5" switches on, only in the first four places.
    {"1x 5", "", "text "},
    {"x5", " 08.01.2024 ", " 08.01.2024 text"},
    {"00005", "", "text"},
    {"55555", " Mo  08.01.2024  09:05:07 ", "text  Mo  08.01.2024  09:05:07 "},
};

class StampMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(StampMaskTest, BuildsAndPlacesTheStamp) {
    const MaskCase& c = GetParam();
    const std::string mask = c.mask;
    const platform::LocalTime monday = testing::Reading(2024, 1, 8, 1, 9, 5, 7, 500);
    const std::string prefix = BuildStamp(mask, monday, testing::GermanSettings());
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(ComposeEntry("text", prefix, mask), c.line);
}

INSTANTIATE_TEST_SUITE_P(Masks, StampMaskTest, ::testing::ValuesIn(kMaskCases));

TEST(ComposeEntry, KeepsAnEmptyOrMultiLineTextAsItIs) {
    EXPECT_EQ(ComposeEntry("", "", ""), "");
    // The blank between text and stamp is added even for an empty text, hence two blanks before
    // "Mo".
    EXPECT_EQ(ComposeEntry("", " Mo ", "5005"), "  Mo ");
    EXPECT_EQ(ComposeEntry("a\r\nb", " Mo ", "5"), " Mo a\r\nb");
}

TEST(BuildStamp, TakesEveryPieceFromTheOneReading) {
    // The last moment of Sunday: weekday, date and time all of that day.
    const platform::LocalTime reading = testing::Reading(2024, 1, 7, 0, 23, 59, 59, 999);
    const std::string stamp = BuildStamp("555", reading, testing::GermanSettings());
    EXPECT_EQ(stamp, " So  07.01.2024  23:59:59 ");
}

// The weekday is the reading's own, as the system's local time gives it
// with the date, whatever the regional day names: never worked out apart
// from the reading.
TEST(BuildStamp, TakesTheWeekdayFromTheReading) {
    const char* const expected[] = {" So ", " Mo ", " Di ", " Mi ", " Do ", " Fr ", " Sa "};
    for (int day = 0; day < platform::kDaysPerWeek; ++day) {
        // Sunday 7 January 2024 and the six days after it.
        const platform::LocalTime reading = testing::Reading(2024, 1, 7 + day, day, 12, 0, 0);
        EXPECT_EQ(BuildStamp("5", reading, testing::UsSettings()), expected[day]) << "day " << day;
    }
}

TEST(BuildStamp, WritesDateAndTimeInTheRegionalForm) {
    const platform::LocalTime reading = testing::Reading(2024, 1, 8, 1, 21, 5, 7);
    EXPECT_EQ(BuildStamp("055", reading, testing::UsSettings()), " 1/8/2024  9:05:07 PM ");
}

}  // namespace
}  // namespace mzb::stamp
