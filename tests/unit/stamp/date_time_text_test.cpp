/*
 * Checks how a clock reading becomes text under a set of regional patterns. TimeText and DateText
 * run over tables of settings, reading and expected text, while FormatReading gets its pattern
 * from the row and keeps one fixed set of settings. In the table suites a row goes in as the test
 * parameter, and the body makes one call and compares the whole string. A separate test shows that
 * DateText formats the date with the time of day at zero.
 */
#include "stamp/date_time_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_settings.h"

namespace mzb::stamp {
namespace {

using testing::GermanSettings;
using testing::January5At;
using testing::UsSettings;

// Takes the settings by value, so the caller's set stays as it was. Separators and designators
// still come from the given settings, which is why "AMPM h:mm:ss" on the US set writes "AM" in
// capitals.
DateTimeSettings WithTimePattern(DateTimeSettings settings, const char* pattern) {
    settings.longTimePattern = pattern;
    return settings;
}

struct TimeCase {
    const char* name;
    DateTimeSettings settings;
    platform::LocalTime reading;
    std::string expected;
};

// The 12-hour rows walk the edges of the clock: hour 0 is written as 12 am, 12 stays 12 pm and 13
// becomes 1 pm. Milliseconds are dropped, not rounded, so 23:59:59.999 stays at 23:59:59. The
// 12-hour form depends on AMPM in the pattern, not on h or hh.
const TimeCase kTimeCases[] = {
    {"German", GermanSettings(), January5At(8, 5, 7), "08:05:07"},
    {"GermanMidnight", GermanSettings(), January5At(0, 0, 0), "00:00:00"},
    {"GermanLastMillisecondOfTheDay", GermanSettings(), January5At(23, 59, 59, 999), "23:59:59"},
    {"DefaultMorning", DateTimeSettings(), January5At(8, 5, 7), "8:05:07 am"},
    {"DefaultMidnight", DateTimeSettings(), January5At(0, 0, 0), "12:00:00 am"},
    {"DefaultHalfPastMidnight", DateTimeSettings(), January5At(0, 30, 5), "12:30:05 am"},
    {"DefaultBeforeNoon", DateTimeSettings(), January5At(11, 59, 59, 999), "11:59:59 am"},
    {"DefaultNoon", DateTimeSettings(), January5At(12, 0, 0), "12:00:00 pm"},
    {"DefaultAfternoon", DateTimeSettings(), January5At(13, 5, 7), "1:05:07 pm"},
    {"DefaultLastMillisecondOfTheDay", DateTimeSettings(), January5At(23, 59, 59, 999), "11:59:59 pm"},
    {"UsEvening", UsSettings(), January5At(21, 5, 9), "9:05:09 PM"},
    {"DesignatorBefore", WithTimePattern(UsSettings(), "AMPM h:mm:ss"), January5At(9, 5, 9), "AM 9:05:09"},
    {"DesignatorBeforeAtNoon", WithTimePattern(UsSettings(), "AMPM hh:mm:ss"), January5At(12, 0, 0), "PM 12:00:00"},
    {"TwentyFourHoursWithoutLeadingZero", WithTimePattern(GermanSettings(), "h:mm:ss"), January5At(9, 5, 9), "9:05:09"},
    {"TwelveHoursWithLeadingZero", WithTimePattern(UsSettings(), "hh:mm:ss AMPM"), January5At(21, 5, 9), "09:05:09 PM"},
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, WritesTheTimeInTheLongTimePattern) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(TimeText(c.reading, c.settings), c.expected);
}

// The row's name becomes the test's suffix, so names must be unique and made of letters and
// digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    DateTimeSettings settings;
    platform::LocalTime reading;
    std::string expected;
};

const DateCase kDateCases[] = {
    {"German", GermanSettings(), January5At(8, 5, 7), "05.01.2024"},
    {"GermanLateInTheYear", GermanSettings(), testing::Reading(1999, 12, 31, 5, 23, 59, 59), "31.12.1999"},
    {"Defaults", DateTimeSettings(), January5At(8, 5, 7), "1/5/24"},
    {"DefaultsTwoDigitYear", DateTimeSettings(), testing::Reading(2005, 11, 23, 3, 0, 0, 0), "11/23/05"},
    {"Us", UsSettings(), January5At(8, 5, 7), "1/5/2024"},
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, WritesTheDateInTheShortDatePattern) {
    const DateCase& c = GetParam();
    EXPECT_EQ(DateText(c.reading, c.settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, DateTextTest, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateText, UsesTheDateAlone) {
    DateTimeSettings settings = GermanSettings();
    // The time letters expose the time part: the reading is 14:09:04, yet zeros come out. The mm
    // follows hh and so is the minute 00, not the month 01.
    settings.shortDatePattern = "dd hh:mm:ss";
    EXPECT_EQ(DateText(January5At(14, 9, 4), settings), "05 00:00:00");
}

// Rows have no name, so GoogleTest numbers the tests by position, and a row put in the middle
// renumbers those after it.
struct PatternCase {
    const char* pattern;
    std::string expected;
};

// Monday 7 March 2005, 14:09:04.250, with separators that differ from the
// pattern's own characters.
class FormatReadingTest : public ::testing::TestWithParam<PatternCase> {
protected:
    // Sets the two separators alone; the day and month names and the lower-case "pm" in the
    // expected texts come from the defaults.
    static DateTimeSettings Settings() {
        DateTimeSettings settings;
        settings.dateSeparator = '-';
        settings.timeSeparator = '.';
        return settings;
    }
};

TEST_P(FormatReadingTest, WritesThePatternLetters) {
    const platform::LocalTime reading = testing::Reading(2005, 3, 7, 1, 14, 9, 4, 250);
    EXPECT_EQ(FormatReading(GetParam().pattern, reading, Settings()), GetParam().expected);
}

// One y gives two digits, as yy does, and yyy gives the full year, as yyyy does. Quoted text
// between hh and mm leaves mm the minute, but a bare x or a d element makes the next m the month.
// An unclosed quote runs to the end of the pattern. AMPM may stand before the hour and still turns
// 14 into 02.
const PatternCase kPatternCases[] = {
    {"d m y", "7 3 05"},
    {"dd mm yy", "07 03 05"},
    {"DD.MM.YYYY", "07.03.2005"},
    {"dD.Mm.yYyY", "07.03.2005"},
    {"yyy", "2005"},
    {"ddd dddd", "Mon Monday"},
    {"mmm mmmm", "Mar March"},
    {"d/m/y", "7-3-05"},
    {"h:m:s", "14.9.4"},
    {"hh:mm:ss", "14.09.04"},
    {"HH:MM:SS", "14.09.04"},
    // m is the minute only right after an hour element.
    {"m h m", "3 14 9"},
    {"hh 'Uhr' mm", "14 Uhr 09"},
    {"h:mm:ss m", "14.09.04 3"},
    {"h d m", "14 7 3"},
    {"h x m", "14 x 3"},
    // Quoted text stands as it is, in either kind of quote.
    {"'d/m:y' d", "d/m:y 7"},
    {"\"hh\" h", "hh 14"},
    {"d 'open", "7 open"},
    {"a, b! d", "a, b! 7"},
    // "AMPM" in any case gives the designator and the 12-hour form.
    {"h AMPM", "2 pm"},
    {"ampm hh", "pm 02"},
    {"'AMPM' h", "AMPM 14"},
    {"A h", "A 14"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, FormatReadingTest, ::testing::ValuesIn(kPatternCases));

}  // namespace
}  // namespace mzb::stamp
