/*
 * Writes a clock reading as text by a pattern, in two passes. FormatReading has Tokenize cut the
 * pattern into tokens, then joins the text that TokenText gives for each, taking names,
 * designators and separators from the settings. The cutting is finished before any text is made,
 * because a designator anywhere in the pattern changes how the hours are written. DateText and
 * TimeText go the same way with a pattern out of the settings. Nothing is kept between calls.
 */
#include "stamp/date_time_text.h"

#include <cstddef>
#include <vector>

#include "base/messages.h"

namespace mzb::stamp {

namespace {

// Literal also serves LetterElement as the answer for a character that stands for no element.
enum class Element { Literal, Day, Month, Year, Hour, Minute, Second, AmPm, DateSeparator, TimeSeparator };

struct Token {
    Element element = Element::Literal;
    std::size_t count = 1;     // letters in the run
    // A view into the pattern, not a copy: the pattern has to outlive its tokens.
    std::string_view literal;  // for Element::Literal
};

constexpr std::string_view kAmPm = "AMPM";

// Maps a to z only and leaves other bytes as they are, so the result does not depend on the
// locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return Upper(c) >= 'A' && Upper(c) <= 'Z'; }

bool StartsWithAmPm(std::string_view text) {
    if (text.size() < kAmPm.size()) return false;
    for (std::size_t i = 0; i < kAmPm.size(); ++i) {
        if (Upper(text[i]) != kAmPm[i]) return false;
    }
    return true;
}

// Counts the same letter in either case, so "dDd/" gives 3. The count starts at 1 for the
// character the caller has already looked at.
std::size_t RunLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && Upper(text[length]) == Upper(text[0])) ++length;
    return length;
}

// Decides month or minutes: minutes when the last letter element was an hour.
Element LetterElement(char letter, char lastLetter) {
    // Expects the letter in upper case; the caller converts it.
    switch (letter) {
    case 'D': return Element::Day;
    case 'M': return lastLetter == 'H' ? Element::Minute : Element::Month;
    case 'Y': return Element::Year;
    case 'H': return Element::Hour;
    case 'S': return Element::Second;
    default: return Element::Literal;
    }
}

std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    // Only letters change this. Separators, digits and quoted text leave it alone, so in
    // "hh:mm:ss" the m after the colon still follows an H and means minutes, while in "dd/mm" it
    // follows a D and means the month.
    char lastLetter = '\0';
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = pattern.substr(i);
        const char c = rest.front();
        if (c == '\'' || c == '"') {
            const std::size_t close = rest.find(c, 1);
            // A quote that is never closed takes the rest of the pattern as its text. In 'at' the
            // closing quote is at 3, so two characters from 1 are kept and the scan goes on at 4.
            const std::size_t end = close == std::string_view::npos ? rest.size() : close;
            tokens.push_back({Element::Literal, 1, rest.substr(1, end - 1)});
            i += close == std::string_view::npos ? rest.size() : close + 1;
        } else if (c == '/') {
            tokens.push_back({Element::DateSeparator, 1, {}});
            ++i;
        } else if (c == ':') {
            tokens.push_back({Element::TimeSeparator, 1, {}});
            ++i;
        } else if (StartsWithAmPm(rest)) {
            // Tested ahead of the single letters, which would read the same four characters as a
            // plain A and P with a month or minute element after each.
            tokens.push_back({Element::AmPm, kAmPm.size(), {}});
            lastLetter = 'A';
            i += kAmPm.size();
        } else if (const Element element = LetterElement(Upper(c), lastLetter); element != Element::Literal) {
            const std::size_t count = RunLength(rest);
            tokens.push_back({element, count, {}});
            lastLetter = Upper(c);
            i += count;
        } else {
            // A letter without a meaning still ends the reach of an hour: in "hxm" the m is the
            // month.
            if (IsLetter(c)) lastLetter = Upper(c);
            tokens.push_back({Element::Literal, 1, rest.substr(0, 1)});
            ++i;
        }
    }
    return tokens;
}

bool HasAmPm(const std::vector<Token>& tokens) {
    for (const Token& token : tokens) {
        if (token.element == Element::AmPm) return true;
    }
    return false;
}

std::size_t AtMostTwo(std::size_t count) { return count < 2 ? count : 2; }

template <std::size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= N) throw messages::RangeError();
    return names[static_cast<std::size_t>(index)];
}

std::string DayText(std::size_t count, const platform::LocalTime& reading, const DateTimeSettings& settings) {
    if (count <= 2) return Digits(reading.day, count);
    if (count == 3) return NameAt(settings.abbreviatedDayNames, reading.dayOfWeek);
    return NameAt(settings.dayNames, reading.dayOfWeek);
}

std::string MonthText(std::size_t count, const platform::LocalTime& reading, const DateTimeSettings& settings) {
    if (count <= 2) return Digits(reading.month, count);
    // Months count from 1 and the names from 0, so month 1 takes name 0, and a month of 0 ends in
    // the range error.
    if (count == 3) return NameAt(settings.abbreviatedMonthNames, reading.month - 1);
    return NameAt(settings.monthNames, reading.month - 1);
}

// The year 2005 becomes "05" for y as well as yy, and "2005" from three letters on.
std::string YearText(std::size_t count, int year) { return count <= 2 ? Digits(year % 100, 2) : Digits(year, 4); }

// 0 is 12 and 13 to 23 are 1 to 11 in the 12-hour form.
int DisplayHour(int hour, bool twelveHour) {
    if (!twelveHour) return hour;
    // Hours 0 and 12 both leave 0 here and are shown as 12; 13 leaves 1.
    const int inHalfDay = hour % 12;
    return inHalfDay == 0 ? 12 : inHalfDay;
}

std::string TokenText(const Token& token, const platform::LocalTime& reading, const DateTimeSettings& settings,
                      bool twelveHour) {
    switch (token.element) {
    case Element::Literal: return std::string(token.literal);
    case Element::Day: return DayText(token.count, reading, settings);
    case Element::Month: return MonthText(token.count, reading, settings);
    case Element::Year: return YearText(token.count, reading.year);
    case Element::Hour: return Digits(DisplayHour(reading.hour, twelveHour), AtMostTwo(token.count));
    case Element::Minute: return Digits(reading.minute, AtMostTwo(token.count));
    case Element::Second: return Digits(reading.second, AtMostTwo(token.count));
    // Decided by the 24-hour value of the reading, not by the displayed hour, which is 12 at
    // midnight and at noon alike.
    case Element::AmPm: return reading.hour < 12 ? settings.amDesignator : settings.pmDesignator;
    case Element::DateSeparator: return std::string(1, settings.dateSeparator);
    case Element::TimeSeparator: return std::string(1, settings.timeSeparator);
    }
    return {};
}

}  // namespace

std::string Digits(int value, std::size_t leastDigits) {
    std::string digits = std::to_string(value);
    // Pads but never cuts: 7 with two digits gives "07", 123 stays "123".
    if (digits.size() < leastDigits) digits.insert(0, leastDigits - digits.size(), '0');
    return digits;
}

std::string FormatReading(std::string_view pattern, const platform::LocalTime& reading,
                          const DateTimeSettings& settings) {
    const std::vector<Token> tokens = Tokenize(pattern);
    // Settled for the whole pattern beforehand, since the designator often comes after the hour it
    // affects, as in "h:mm AMPM".
    const bool twelveHour = HasAmPm(tokens);
    std::string text;
    for (const Token& token : tokens) text += TokenText(token, reading, settings, twelveHour);
    return text;
}

std::string DateText(const platform::LocalTime& reading, const DateTimeSettings& settings) {
    platform::LocalTime date = reading;  // the date alone: midnight
    date.hour = date.minute = date.second = date.millisecond = 0;
    return FormatReading(settings.shortDatePattern, date, settings);
}

std::string TimeText(const platform::LocalTime& reading, const DateTimeSettings& settings) {
    return FormatReading(settings.longTimePattern, reading, settings);
}

}  // namespace mzb::stamp
