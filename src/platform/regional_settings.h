#pragma once

#include <optional>
#include <string>

namespace mzb::platform {

constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;

// The items of the user's regional settings that the date and time texts use.
// The names run in blocks: seven days from Sunday, twelve months from January.
enum class LocaleItem {
    DateSeparator,
    ShortDatePattern,
    TimeSeparator,
    AmDesignator,
    PmDesignator,
    HourLeadingZero,  // flag: 0 = no leading zero
    ClockFormat,      // flag: 0 = 12-hour clock, else 24-hour
    AmPmPosition,     // flag: 0 = after the time, else before it
    FirstDayName,
    FirstAbbreviatedDayName = FirstDayName + kDaysPerWeek,
    FirstMonthName = FirstAbbreviatedDayName + kDaysPerWeek,
    FirstAbbreviatedMonthName = FirstMonthName + kMonthsPerYear,
    End = FirstAbbreviatedMonthName + kMonthsPerYear,
};

constexpr LocaleItem NthItemFrom(LocaleItem first, int index) {
    return static_cast<LocaleItem>(static_cast<int>(first) + index);
}
// dayOfWeek 0 = Sunday to 6 = Saturday; month 1 to 12.
constexpr LocaleItem DayNameItem(int dayOfWeek) { return NthItemFrom(LocaleItem::FirstDayName, dayOfWeek); }
constexpr LocaleItem AbbreviatedDayNameItem(int dayOfWeek) {
    return NthItemFrom(LocaleItem::FirstAbbreviatedDayName, dayOfWeek);
}
constexpr LocaleItem MonthNameItem(int month) { return NthItemFrom(LocaleItem::FirstMonthName, month - 1); }
constexpr LocaleItem AbbreviatedMonthNameItem(int month) {
    return NthItemFrom(LocaleItem::FirstAbbreviatedMonthName, month - 1);
}

class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    // The item's text as the system gives it (8-bit, system code page);
    // nothing when it cannot be read.
    virtual std::optional<std::string> Item(LocaleItem item) const = 0;
};

// The calling thread's regional settings.
const RegionalSettings& SystemRegionalSettings();

}  // namespace mzb::platform
