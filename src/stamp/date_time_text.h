#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "stamp/date_time_settings.h"

namespace mzb::stamp {

// The value in decimal, with leading zeros up to the least number of digits.
std::string Digits(int value, std::size_t leastDigits);

// A clock reading written in a date or time pattern. Letters, in either case:
// d day, m month (minutes when the last letter element was an hour element),
// y year, h hour, s second; a run of one or two gives that many digits at
// least, ddd/dddd and mmm/mmmm give day and month names, y and yy the last two
// digits of the year and three or more all four; "AMPM" gives the designator
// and turns the hours to the 12-hour form; "/" and ":" give the separators of
// the settings; text in ' or " quotes stands as it is, and so does any other
// character. Seconds are whole, fractions cut off.
std::string FormatReading(std::string_view pattern, const platform::LocalTime& reading,
                          const DateTimeSettings& settings);

// The reading's date in the short date pattern.
std::string DateText(const platform::LocalTime& reading, const DateTimeSettings& settings);
// The reading's time of day in the long time pattern.
std::string TimeText(const platform::LocalTime& reading, const DateTimeSettings& settings);

}  // namespace mzb::stamp
