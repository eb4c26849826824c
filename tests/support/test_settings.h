/*
 * Supplies fixed regional settings and clock readings, so that date and time tests do not depend
 * on the machine they run on. The fake answers single locale items, the two settings functions
 * give ready-made formats, and the reading functions build a local time from plain numbers.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "stamp/date_time_settings.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"

namespace mzb::testing {

// Regional settings that hold the given items and no others.
class FakeRegionalSettings final : public platform::RegionalSettings {
public:
    using Items = std::map<platform::LocaleItem, std::string>;
    explicit FakeRegionalSettings(Items items) : items_(std::move(items)) {}

    std::optional<std::string> Item(platform::LocaleItem item) const override {
        // An item that was not given yields nullopt, while one given as an empty string yields
        // that empty string, so a test can tell the two cases apart.
        const auto found = items_.find(item);
        if (found == items_.end()) return std::nullopt;
        return found->second;
    }

private:
    Items items_;
};

// The settings a German system gives: dd.MM.yyyy, 24-hour clock with leading zero.
inline stamp::DateTimeSettings GermanSettings() {
    stamp::DateTimeSettings settings;
    settings.dateSeparator = '.';
    settings.shortDatePattern = "dd.MM.yyyy";
    settings.timeSeparator = ':';
    settings.longTimePattern = "hh:mm:ss";
    settings.amDesignator = "";
    settings.pmDesignator = "";
    return settings;
}

// A 12-hour system with M/d/yyyy dates.
inline stamp::DateTimeSettings UsSettings() {
    // Fields not set here, the separators and the long time pattern among them, keep the defaults
    // of DateTimeSettings.
    stamp::DateTimeSettings settings;
    settings.shortDatePattern = "M/d/yyyy";
    settings.amDesignator = "AM";
    settings.pmDesignator = "PM";
    return settings;
}

// Nothing is checked or derived: the day of the week has to be given to match the date, as 5 is
// for the Friday below.
inline platform::LocalTime Reading(int year, int month, int day, int dayOfWeek, int hour, int minute, int second,
                                   int millisecond = 0) {
    platform::LocalTime reading;
    reading.year = year;
    reading.month = month;
    reading.day = day;
    reading.dayOfWeek = dayOfWeek;
    reading.hour = hour;
    reading.minute = minute;
    reading.second = second;
    reading.millisecond = millisecond;
    return reading;
}

// Friday 5 January 2024 at the given time.
inline platform::LocalTime January5At(int hour, int minute, int second, int millisecond = 0) {
    return Reading(2024, 1, 5, 5, hour, minute, second, millisecond);
}

}  // namespace mzb::testing
