/*
 * Builds an entry's stamp from one clock reading and joins it to the entry's text; the same mask
 * selects the pieces and their place.
 */
#include "stamp/stamp.h"

#include "base/messages.h"
#include "stamp/date_time_text.h"

namespace mzb::stamp {

namespace {

// Two letters per day from Sunday, behind a filler.
constexpr std::string_view kWeekdays = "_SoMoDiMiDoFrSa";

std::string Piece(std::string_view text) {
    std::string piece = " ";
    piece += text;
    piece += ' ';
    return piece;
}

}  // namespace

bool IsOn(std::string_view mask, StampSwitch stampSwitch) {
    const auto position = static_cast<std::size_t>(stampSwitch);
    // Switches beyond the end of a short mask are off, so an empty mask selects nothing.
    return position < mask.size() && mask[position] == '5';
}

std::string WeekdayAbbreviation(const platform::LocalTime& reading) {
    if (reading.dayOfWeek < 0 || reading.dayOfWeek >= platform::kDaysPerWeek) throw messages::RangeError();
    // Day 3 starts at 1 + 2 * 3 = 7 and gives "Mi"; unchecked, day 7 would start at the string's
    // end and give an empty text.
    return std::string(kWeekdays.substr(1 + 2 * static_cast<std::size_t>(reading.dayOfWeek), 2));
}

std::string BuildStamp(std::string_view mask, const platform::LocalTime& reading, const DateTimeSettings& settings) {
    std::string prefix;
    if (IsOn(mask, StampSwitch::Weekday)) prefix += Piece(WeekdayAbbreviation(reading));
    if (IsOn(mask, StampSwitch::Date)) prefix += Piece(DateText(reading, settings));
    if (IsOn(mask, StampSwitch::Time)) prefix += Piece(TimeText(reading, settings));
    return prefix;
}

std::string ComposeEntry(std::string_view entryText, std::string_view prefix, std::string_view mask) {
    std::string line;
    if (IsOn(mask, StampSwitch::After)) {
        // A stamp brings its own leading space, so two stand between text and stamp.
        line.append(entryText).append(" ").append(prefix);
    } else {
        line.append(prefix).append(entryText);
    }
    return line;
}

}  // namespace mzb::stamp
