// Runs under Wine, which takes the thread's locale from LC_ALL: ctest runs
// the German cases with LC_ALL=de_DE.UTF-8 and the US cases with en_US.UTF-8.
#include <gtest/gtest.h>

#include "stamp/date_time_settings.h"
#include "stamp/date_time_text.h"
#include "platform/regional_settings.h"
#include "support/test_settings.h"

namespace mzb::stamp {
namespace {

// Read the way the module reads them while it loads.
DateTimeSettings SettingsAtLoad() { return LoadDateTimeSettings(platform::SystemRegionalSettings()); }

TEST(GermanRegionalSettings, GiveDotsAndTheTwentyFourHourClock) {
    const DateTimeSettings settings = SettingsAtLoad();
    EXPECT_EQ(settings.dateSeparator, '.');
    // Wine's German short date has no leading zeros in day and month.
    EXPECT_EQ(settings.shortDatePattern, "d.M.yyyy");
    EXPECT_EQ(settings.timeSeparator, ':');
    EXPECT_EQ(settings.longTimePattern, "hh:mm:ss");
    EXPECT_EQ(settings.dayNames[0], "Sonntag");
    EXPECT_EQ(settings.monthNames[0], "Januar");
    // 8-bit texts in the system code page, Windows-1252 here.
    EXPECT_EQ(settings.abbreviatedMonthNames[2], "M\xE4r");
}

TEST(GermanRegionalSettings, GiveDottedDatesAndEightCharacterTimes) {
    const DateTimeSettings settings = SettingsAtLoad();
    EXPECT_EQ(DateText(testing::January5At(9, 5, 7), settings), "5.1.2024");
    EXPECT_EQ(DateText(testing::Reading(2024, 12, 24, 2, 9, 5, 7), settings), "24.12.2024");
    EXPECT_EQ(TimeText(testing::January5At(9, 5, 7), settings), "09:05:07");
    EXPECT_EQ(TimeText(testing::January5At(21, 5, 7), settings), "21:05:07");
}

TEST(UsRegionalSettings, GiveSlashesAndTheTwelveHourClock) {
    const DateTimeSettings settings = SettingsAtLoad();
    EXPECT_EQ(settings.dateSeparator, '/');
    EXPECT_EQ(settings.shortDatePattern, "M/d/yyyy");
    EXPECT_EQ(settings.timeSeparator, ':');
    EXPECT_EQ(settings.longTimePattern, "h:mm:ss AMPM");
    EXPECT_EQ(settings.amDesignator, "AM");
    EXPECT_EQ(settings.pmDesignator, "PM");
    EXPECT_EQ(settings.dayNames[0], "Sunday");
    EXPECT_EQ(settings.abbreviatedMonthNames[11], "Dec");
}

TEST(UsRegionalSettings, GiveShortDatesAndTwelveHourTimes) {
    const DateTimeSettings settings = SettingsAtLoad();
    EXPECT_EQ(DateText(testing::January5At(9, 5, 7), settings), "1/5/2024");
    EXPECT_EQ(TimeText(testing::January5At(9, 5, 7), settings), "9:05:07 AM");
    EXPECT_EQ(TimeText(testing::January5At(0, 5, 7), settings), "12:05:07 AM");
    EXPECT_EQ(TimeText(testing::January5At(21, 5, 7), settings), "9:05:07 PM");
}

}  // namespace
}  // namespace mzb::stamp
