#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "stamp/date_time_settings.h"

namespace mzb::stamp {

// The switches of the stamp mask, by the position of their character.
enum class StampSwitch { Weekday = 0, Date = 1, Time = 2, After = 3 };

// On when the mask's byte at the switch's position is exactly "5".
bool IsOn(std::string_view mask, StampSwitch stampSwitch);

// The German two-letter abbreviation of the reading's weekday.
std::string WeekdayAbbreviation(const platform::LocalTime& reading);

// The pieces the mask selects, weekday, date and time in that order, each
// with one space on either side; empty when none is selected. All come from
// the one reading, the weekday too, as the system's local time gives it with
// the date: an entry made across midnight stays consistent.
std::string BuildStamp(std::string_view mask, const platform::LocalTime& reading, const DateTimeSettings& settings);

// The line of a new entry: the stamp before the text, or with the position
// switch on the text, one space and the stamp.
std::string ComposeEntry(std::string_view entryText, std::string_view prefix, std::string_view mask);

}  // namespace mzb::stamp
