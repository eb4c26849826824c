/*
 * Builds the date and time settings from the regional ones. LoadDateTimeSettings starts from the
 * defaults, and the helpers overwrite a field only when its item can be used, so a failed read
 * leaves that one default standing. The long time pattern is the exception: it is always composed
 * anew from three flags.
 */
#include "stamp/date_time_settings.h"

#include <charconv>
#include <optional>

namespace mzb::stamp {

namespace {

using platform::LocaleItem;

void LoadText(const platform::RegionalSettings& regional, LocaleItem item, std::string& setting) {
    // Empty text still replaces the default; only an unreadable item keeps it.
    if (std::optional<std::string> text = regional.Item(item)) setting = std::move(*text);
}

void LoadSeparator(const platform::RegionalSettings& regional, LocaleItem item, char& separator) {
    const std::optional<std::string> text = regional.Item(item);
    if (text && text->size() == 1) separator = text->front();
}

// A flag as a decimal number; anything else, or nothing, is 0.
int LoadFlag(const platform::RegionalSettings& regional, LocaleItem item) {
    const std::optional<std::string> text = regional.Item(item);
    if (!text || text->empty()) return 0;
    int value = 0;
    const char* const end = text->data() + text->size();
    const auto [stop, fault] = std::from_chars(text->data(), end, value);
    // The whole text must be the number: "1" gives 1, while "1x" or a value too large for int
    // gives 0.
    return fault == std::errc() && stop == end ? value : 0;
}

template <std::size_t N, typename ItemOf>
void LoadNames(const platform::RegionalSettings& regional, std::array<std::string, N>& names, int first,
               ItemOf itemOf) {
    for (std::size_t i = 0; i < N; ++i) LoadText(regional, itemOf(first + static_cast<int>(i)), names[i]);
}

}  // namespace

std::string LongTimePattern(int hourLeadingZero, int clockFormat, int amPmPosition) {
    std::string pattern = hourLeadingZero != 0 ? "hh" : "h";
    pattern += ":mm:ss";
    // Clock format 0 is the 12-hour clock. Flags 1, 0, 0 give "hh:mm:ss AMPM"; 0, 0, 1 give "AMPM
    // h:mm:ss"; 0, 1, 0 give "h:mm:ss".
    if (clockFormat == 0) pattern = amPmPosition == 0 ? pattern + " AMPM" : "AMPM " + pattern;
    return pattern;
}

DateTimeSettings LoadDateTimeSettings(const platform::RegionalSettings& regional) {
    DateTimeSettings settings;
    LoadSeparator(regional, LocaleItem::DateSeparator, settings.dateSeparator);
    LoadText(regional, LocaleItem::ShortDatePattern, settings.shortDatePattern);
    LoadSeparator(regional, LocaleItem::TimeSeparator, settings.timeSeparator);
    LoadText(regional, LocaleItem::AmDesignator, settings.amDesignator);
    LoadText(regional, LocaleItem::PmDesignator, settings.pmDesignator);
    // If no flag can be read, all three are 0 and the result equals the default pattern, "h:mm:ss
    // AMPM".
    settings.longTimePattern =
        LongTimePattern(LoadFlag(regional, LocaleItem::HourLeadingZero), LoadFlag(regional, LocaleItem::ClockFormat),
                        LoadFlag(regional, LocaleItem::AmPmPosition));
    LoadNames(regional, settings.dayNames, 0, platform::DayNameItem);
    LoadNames(regional, settings.abbreviatedDayNames, 0, platform::AbbreviatedDayNameItem);
    // Months are asked for from 1 but stored from 0, so January lands in names[0]; days count from
    // 0 in both.
    LoadNames(regional, settings.monthNames, 1, platform::MonthNameItem);
    LoadNames(regional, settings.abbreviatedMonthNames, 1, platform::AbbreviatedMonthNameItem);
    return settings;
}

}  // namespace mzb::stamp
