/*
 * Checks how LoadDateTimeSettings turns regional items, given as texts by a FakeRegionalSettings,
 * into the separators, designators, patterns and names of a DateTimeSettings. GermanItems and
 * TwelveHourItems supply base sets, With changes one item of a set, and a table pairs such sets
 * with the expected values for one parameterised test. Two plain tests add what the table leaves
 * out: agreement with a default constructed record, and the day and month names. The settings of
 * the machine are not read, so its language does not matter.
 */
#include "stamp/date_time_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_settings.h"

namespace mzb::stamp {
namespace {

using platform::LocaleItem;
using testing::FakeRegionalSettings;

// One row of the table: the items that the system is said to have, then the six values expected
// from them. The name becomes part of the test's name.
struct SettingsCase {
    const char* name;
    FakeRegionalSettings::Items items;
    char dateSeparator;
    std::string shortDatePattern;
    char timeSeparator;
    std::string amDesignator;
    std::string pmDesignator;
    std::string longTimePattern;
};

// A 24-hour set whose designators are present but empty. They stay empty in the result, whereas
// designators that are missing become "am" and "pm".
FakeRegionalSettings::Items GermanItems() {
    return {{LocaleItem::DateSeparator, "."}, {LocaleItem::ShortDatePattern, "dd.MM.yyyy"},
            {LocaleItem::TimeSeparator, ":"}, {LocaleItem::AmDesignator, ""},
            {LocaleItem::PmDesignator, ""},   {LocaleItem::HourLeadingZero, "1"},
            {LocaleItem::ClockFormat, "1"},   {LocaleItem::AmPmPosition, "0"}};
}

// The two parameters are flags that shape the time pattern: leadingZero "1" gives hh instead of h,
// and position "1" puts AMPM before the time instead of after it.
FakeRegionalSettings::Items TwelveHourItems(const char* leadingZero, const char* position) {
    return {{LocaleItem::DateSeparator, "/"}, {LocaleItem::ShortDatePattern, "M/d/yyyy"},
            {LocaleItem::TimeSeparator, ":"}, {LocaleItem::AmDesignator, "AM"},
            {LocaleItem::PmDesignator, "PM"}, {LocaleItem::HourLeadingZero, leadingZero},
            {LocaleItem::ClockFormat, "0"},   {LocaleItem::AmPmPosition, position}};
}

// Takes the items by value and returns the changed copy, so calls can be nested to change several
// items of one set. An item that is absent is added.
FakeRegionalSettings::Items With(FakeRegionalSettings::Items items, LocaleItem item, const char* text) {
    items[item] = text;
    return items;
}

// The time pattern is put together from three flags. With "ja" for the leading zero and "1x" for
// the clock format both count as 0, which gives h and a twelve-hour clock, and position "0" puts
// AMPM last: "h:mm:ss AMPM". The clock format alone brings AMPM in, even where the German
// designators are empty, as "00" shows.
const SettingsCase kSettingsCases[] = {
    {"NoItemsGiveTheDefaults", {}, '/', "m/d/yy", ':', "am", "pm", "h:mm:ss AMPM"},
    {"German", GermanItems(), '.', "dd.MM.yyyy", ':', "", "", "hh:mm:ss"},
    {"TwelveHourDesignatorAfter", TwelveHourItems("0", "0"), '/', "M/d/yyyy", ':', "AM", "PM", "h:mm:ss AMPM"},
    {"TwelveHourDesignatorBefore", TwelveHourItems("0", "1"), '/', "M/d/yyyy", ':', "AM", "PM", "AMPM h:mm:ss"},
    {"TwelveHourWithLeadingZero", TwelveHourItems("1", "1"), '/', "M/d/yyyy", ':', "AM", "PM", "AMPM hh:mm:ss"},
    {"HoursWithoutLeadingZero", With(GermanItems(), LocaleItem::HourLeadingZero, "0"), '.', "dd.MM.yyyy", ':', "", "",
     "h:mm:ss"},
    // A separator must be exactly one character.
    {"LongSeparatorsTakeTheDefault",
     With(With(GermanItems(), LocaleItem::DateSeparator, ". "), LocaleItem::TimeSeparator, "::"), '/', "dd.MM.yyyy",
     ':', "", "", "hh:mm:ss"},
    {"EmptySeparatorsTakeTheDefault",
     With(With(GermanItems(), LocaleItem::DateSeparator, ""), LocaleItem::TimeSeparator, ""), '/', "dd.MM.yyyy", ':',
     "", "", "hh:mm:ss"},
    {"OtherSeparatorsAreKept",
     With(With(GermanItems(), LocaleItem::DateSeparator, "-"), LocaleItem::TimeSeparator, "."), '-', "dd.MM.yyyy", '.',
     "", "", "hh:mm:ss"},
    // Flags are decimal numbers; text that is not one counts as 0.
    {"FlagsThatAreNoNumbersCountAsZero",
     With(With(GermanItems(), LocaleItem::HourLeadingZero, "ja"), LocaleItem::ClockFormat, "1x"), '.', "dd.MM.yyyy",
     ':', "", "", "h:mm:ss AMPM"},
    {"AnyNonZeroFlagCounts", TwelveHourItems("2", "-1"), '/', "M/d/yyyy", ':', "AM", "PM", "AMPM hh:mm:ss"},
    {"OneWrittenLongIsOne", With(TwelveHourItems("0", "0"), LocaleItem::ClockFormat, "01"), '/', "M/d/yyyy", ':', "AM",
     "PM", "h:mm:ss"},
    {"ZeroWrittenLongIsZero", With(GermanItems(), LocaleItem::ClockFormat, "00"), '.', "dd.MM.yyyy", ':', "", "",
     "hh:mm:ss AMPM"},
    {"MissingFlagsAreZero",
     {{LocaleItem::ShortDatePattern, "yyyy-MM-dd"}},
     '/',
     "yyyy-MM-dd",
     ':',
     "am",
     "pm",
     "h:mm:ss AMPM"},
};

class LoadDateTimeSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LoadDateTimeSettingsTest, BuildsTheSettingsFromTheItems) {
    const SettingsCase& c = GetParam();
    // The fake is a temporary and gone after this line, so the settings compared below must not
    // refer back into it.
    const DateTimeSettings settings = LoadDateTimeSettings(FakeRegionalSettings(c.items));
    EXPECT_EQ(settings.dateSeparator, c.dateSeparator);
    EXPECT_EQ(settings.shortDatePattern, c.shortDatePattern);
    EXPECT_EQ(settings.timeSeparator, c.timeSeparator);
    EXPECT_EQ(settings.amDesignator, c.amDesignator);
    EXPECT_EQ(settings.pmDesignator, c.pmDesignator);
    EXPECT_EQ(settings.longTimePattern, c.longTimePattern);
}

INSTANTIATE_TEST_SUITE_P(Items, LoadDateTimeSettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The defaults can be reached in two ways, by loading from no items and by constructing the
// record; this keeps the two from drifting apart.
TEST(LoadDateTimeSettings, DefaultsEqualADefaultConstructedRecord) {
    const DateTimeSettings loaded = LoadDateTimeSettings(FakeRegionalSettings({}));
    const DateTimeSettings constructed;
    EXPECT_EQ(loaded.longTimePattern, constructed.longTimePattern);
    EXPECT_EQ(loaded.dayNames, constructed.dayNames);
    EXPECT_EQ(loaded.monthNames, constructed.monthNames);
}

TEST(LoadDateTimeSettings, TakesDayNamesFromSundayAndMonthNamesFromJanuary) {
    FakeRegionalSettings::Items items;
    const char* const days[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int day = 0; day < platform::kDaysPerWeek; ++day) {
        items[platform::DayNameItem(day)] = days[day];
        // The first two letters serve as the short name, "Mo" for "Montag".
        items[platform::AbbreviatedDayNameItem(day)] = std::string(days[day], 2);
    }
    // Month items are numbered from 1 but the arrays from 0: item 12 lands in monthNames[11] and
    // item 10 in abbreviatedMonthNames[9]. Days count from 0 in both. Only some months are given,
    // so the others show the defaults.
    items[platform::MonthNameItem(1)] = "Januar";
    items[platform::MonthNameItem(12)] = "Dezember";
    items[platform::AbbreviatedMonthNameItem(10)] = "Okt";

    const DateTimeSettings settings = LoadDateTimeSettings(FakeRegionalSettings(items));
    EXPECT_EQ(settings.dayNames[0], "Sonntag");
    EXPECT_EQ(settings.dayNames[6], "Samstag");
    EXPECT_EQ(settings.abbreviatedDayNames[1], "Mo");
    EXPECT_EQ(settings.monthNames[0], "Januar");
    EXPECT_EQ(settings.monthNames[11], "Dezember");
    EXPECT_EQ(settings.abbreviatedMonthNames[9], "Okt");
    // Names the system does not give keep their defaults.
    EXPECT_EQ(settings.monthNames[1], "February");
    EXPECT_EQ(settings.abbreviatedMonthNames[0], "Jan");
}

}  // namespace
}  // namespace mzb::stamp
