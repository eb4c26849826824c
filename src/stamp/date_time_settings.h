#pragma once

#include <array>
#include <string>

#include "platform/regional_settings.h"

namespace mzb::stamp {

// How dates and times are written: read from the regional settings once at
// load. Default-constructed, every setting holds its default.
struct DateTimeSettings {
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDatePattern = "m/d/yy";
    std::string longTimePattern = "h:mm:ss AMPM";
    std::string amDesignator = "am";
    std::string pmDesignator = "pm";
    // Indexed by day of week, 0 = Sunday, and by month less one.
    std::array<std::string, platform::kDaysPerWeek> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
    std::array<std::string, platform::kDaysPerWeek> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed",
                                                                        "Thu", "Fri", "Sat"};
    std::array<std::string, platform::kMonthsPerYear> monthNames{"January",   "February", "March",    "April",
                                                                 "May",       "June",     "July",     "August",
                                                                 "September", "October",  "November", "December"};
    std::array<std::string, platform::kMonthsPerYear> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

// The long time pattern from the three flags of the regional settings.
std::string LongTimePattern(int hourLeadingZero, int clockFormat, int amPmPosition);

// The settings from the items of the regional settings; an item that cannot
// be read, and a separator that is not exactly one character, take the default.
DateTimeSettings LoadDateTimeSettings(const platform::RegionalSettings& regional);

}  // namespace mzb::stamp
