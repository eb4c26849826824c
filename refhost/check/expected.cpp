/*
 * Builds the texts that the module's output is compared with: stamped entry lines, whole line
 * files, archive names and error messages. Dates and times are the base of most of it: a time made
 * by At goes through DateText or TimeText, either straight to Windows or by a picture assembled
 * here from single regional settings, and the result lands in entry lines and, with characters
 * changed, in archive names. FormsHere compares the two ways and lists the combinations that
 * really differ on this machine. ArchiveCopyOf goes the other way and takes a file name apart into
 * the pieces that ArchiveNameOf joins. Nothing is cached, so each call reads the regional settings
 * in force at that moment.
 */
#include "refhost/check/expected.h"

#include <cstdio>

#include "base/component_facts.h"
#include "refhost/files/lines.h"

namespace mzb::check::expected {

namespace {

// The order is that of SYSTEMTIME's wDayOfWeek, which counts from Sunday as 0, so WeekdayText can
// index it directly.
constexpr std::string_view kWeekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr std::string_view kLineEnd = "\r\n";

// A mask shorter than the position counts as switched off, so an empty mask gives an entry without
// a stamp.
bool StampOn(const std::string& mask, std::size_t position) { return position < mask.size() && mask[position] == '5'; }

// A blank on both sides of each piece means that two neighbouring pieces stand two blanks apart;
// EntryLine depends on this exact spacing.
std::string Piece(const std::string& text) { return " " + text + " "; }

bool ForbiddenInFileNames(char c) {
    // The cast matters where char is signed: without it, letters from 0x80 up, such as umlauts in
    // Windows-1252, would be negative and count as control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The text without trailing blanks, control characters and periods.
std::string Trimmed(std::string text) {
    while (!text.empty() &&
           (static_cast<unsigned char>(text.back()) <= 0x20 || text.back() == 0x7F || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

constexpr std::string_view kArchiveExtension = ".txt";

// The line file's name without its last four characters, and the marker.
std::string ArchiveStem(const std::string& lineFileName) {
    // The last four characters go whatever they are: "lines.txt" gives "lines" before the marker.
    // A name of four characters or fewer leaves nothing, and the stem is the marker alone.
    const std::size_t cut = lineFileName.size() > 4 ? lineFileName.size() - 4 : 0;
    return lineFileName.substr(0, cut) + std::string(facts::kArchiveMarker);
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A copy number from 2 on, as the module writes it: no leading zero.
bool IsCopyNumber(const std::string& text) { return AllDigits(text) && text[0] != '0' && text.size() < 6; }

// "hh.mm.ss".
bool IsArchiveTime(const std::string& text) {
    return text.size() == 8 && text[2] == '.' && text[5] == '.' && AllDigits(text.substr(0, 2)) &&
           AllDigits(text.substr(3, 2)) && AllDigits(text.substr(6, 2));
}

std::string LocaleItem(LCTYPE type) {
    char text[256] = {};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    // The length that Windows returns includes the closing null, hence the one less. A failed call
    // returns 0 and gives an empty text, which Separator turns into its default and Flag into 0.
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

// A text as a literal of a date or time picture.
std::string Literal(const std::string& text) {
    // Without the quotes, letters of a name would be read as picture letters, such as the "M" of
    // "Mittwoch". A quote inside the text is doubled, as pictures require.
    std::string literal = "'";
    for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

// A separator of the settings where it is exactly one character, as the
// component takes it; the default otherwise.
std::string Separator(LCTYPE type, char fallback) {
    const std::string separator = LocaleItem(type);
    return separator.size() == 1 ? separator : std::string(1, fallback);
}

// The day's or the month's name as the regional settings list it: three
// letters of the picture the abbreviated name, four or more the full one.
std::string ListedName(char letter, std::size_t run, const SYSTEMTIME& time) {
    if (letter == 'd') {
        // The settings number the days from Monday.
        const LCTYPE first = run == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1;
        // wDayOfWeek counts from Sunday as 0, so the days are shifted: Wednesday, 3, becomes (3 +
        // 6) % 7 = 2, the third name from Monday, and Sunday, 0, becomes 6, the last. The name
        // constants are consecutive numbers, which makes the addition valid.
        return LocaleItem(first + static_cast<LCTYPE>((time.wDayOfWeek + 6) % 7));
    }
    const LCTYPE first = run == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1;
    return LocaleItem(first + static_cast<LCTYPE>(time.wMonth - 1));
}

// The user's short date picture for the date with the component's names put
// in as literals, for Windows to write the rest; "/" is the settings' date
// separator.
std::string ComponentDatePicture(const SYSTEMTIME& time) {
    const std::string pattern = LocaleItem(LOCALE_SSHORTDATE);
    const std::string separator = Separator(LOCALE_SDATE, '/');
    std::string picture;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // A quoted part is copied whole with its quotes, so that letters in it are not taken
            // for day or month letters. One that is never closed runs to the end of the pattern.
            const std::size_t close = pattern.find('\'', i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close + 1;
            picture += pattern.substr(i, end - i);
            i = end;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // One or two letters mean a number, which Windows writes itself; only names are replaced.
        // "dddd, d. MMMM yyyy" on a Wednesday in March keeps "d" and "yyyy" and gets the listed
        // names for the rest.
        if ((c == 'd' || c == 'M') && run >= 3) {
            picture += Literal(ListedName(c, run, time));
        } else if (c == '/') {
            // With "." as the separator, "dd/MM/yyyy" becomes "dd'.'MM'.'yyyy".
            picture += Literal(separator);
            run = 1;
        } else {
            picture += pattern.substr(i, run);
        }
        i += run;
    }
    return picture;
}

// A flag of the settings as the component reads it: a decimal number, and
// anything else 0.
int Flag(LCTYPE type) {
    const std::string text = LocaleItem(type);
    return AllDigits(text) && text.size() < 6 ? std::stoi(text) : 0;
}

// The component's time picture: hours, minutes and seconds with the
// settings' separator, on the 12-hour clock with AM or PM before or after.
std::string ComponentTimePicture() {
    const bool leadingZero = Flag(LOCALE_ITLZERO) != 0;
    // The setting is 0 for the 12-hour clock, so a value that cannot be read also leads to that
    // clock.
    const bool twelveHour = Flag(LOCALE_ITIME) == 0;
    const bool markFirst = Flag(LOCALE_ITIMEMARKPOSN) != 0;
    const std::string separator = Literal(Separator(LOCALE_STIME, ':'));
    std::string hours = twelveHour ? "h" : "H";
    if (leadingZero) hours += hours;
    // With no leading zero, ":" as separator and the mark behind, the picture is "h':'mm':'ss tt",
    // and Morning reads 7:05:09 followed by the user's morning mark.
    const std::string picture = hours + separator + "mm" + separator + "ss";
    if (!twelveHour) return picture;
    return markFirst ? "tt " + picture : picture + " tt";
}

// The path as the messages show it: as the system's 8-bit call expands
// it, which takes paths of up to 259 characters; a longer one as given.
std::string ShownPath(const std::string& path) {
    // The first call only asks for the size, closing null included; the second returns the length
    // without it. A length not below the size therefore means the path did not fit after all, and
    // it is shown as given.
    const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::string full(needed, '\0');
    const DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return full;
}

}  // namespace

SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    FILETIME file{};
    // The way through FILETIME and back is what sets wDayOfWeek: the first conversion ignores that
    // field and the second works it out. Neither result is looked at, so the date must exist in
    // the calendar.
    SystemTimeToFileTime(&time, &file);
    FileTimeToSystemTime(&file, &time);
    return time;
}

SYSTEMTIME Morning() { return At(2026, 3, 4, 7, 5, 9); }
SYSTEMTIME SecondLater() { return At(2026, 3, 4, 7, 5, 10); }
// Hour 19 reads as 7 on the 12-hour clock, so this time tells the two clocks and their marks apart
// where the morning alone might not.
SYSTEMTIME Afternoon() { return At(2026, 3, 4, 19, 45, 30); }

std::string DateText(const SYSTEMTIME& time, Writer writer) {
    const std::string picture = writer == Writer::Component ? ComponentDatePicture(time) : std::string();
    char text[256] = {};
    // DATE_SHORTDATE may only be passed without a picture, so the flag and the picture exclude
    // each other. An empty picture, from Windows as writer or from a pattern that could not be
    // read, selects the user's short date.
    const int length = GetDateFormatA(LOCALE_USER_DEFAULT, picture.empty() ? DATE_SHORTDATE : 0, &time,
                                      picture.empty() ? nullptr : picture.c_str(), text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string TimeText(const SYSTEMTIME& time, Writer writer) {
    const std::string picture = writer == Writer::Component ? ComponentTimePicture() : std::string();
    char text[256] = {};
    const int length =
        GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, picture.empty() ? nullptr : picture.c_str(), text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

std::vector<Forms> FormsHere() {
    // One differing time is enough. Both times fall on the same day, so the second one matters for
    // the clock, not for the date.
    const auto differs = [](auto text) {
        for (const SYSTEMTIME& time : {Morning(), Afternoon()}) {
            if (text(time, Writer::Windows) != text(time, Writer::Component)) return true;
        }
        return false;
    };
    const bool date = differs([](const SYSTEMTIME& time, Writer writer) { return DateText(time, writer); });
    const bool clock = differs([](const SYSTEMTIME& time, Writer writer) { return TimeText(time, writer); });
    // The result has one, two or four forms. A form that would give the same text as Windows' is
    // left out, so callers do not try the same text twice.
    std::vector<Forms> forms = {Forms{}};
    if (date) forms.push_back({Writer::Component, Writer::Windows});
    if (clock) forms.push_back({Writer::Windows, Writer::Component});
    if (date && clock) forms.push_back({Writer::Component, Writer::Component});
    return forms;
}

std::string WeekdayText(const SYSTEMTIME& time) { return std::string(kWeekdays[time.wDayOfWeek % 7]); }

std::string EntryLine(const std::string& text, const std::string& mask, const SYSTEMTIME& time, Forms forms) {
    std::string stamp;
    if (StampOn(mask, 0)) stamp += Piece(WeekdayText(time));
    if (StampOn(mask, 1)) stamp += Piece(DateText(time, forms.date));
    if (StampOn(mask, 2)) stamp += Piece(TimeText(time, forms.time));
    // With the mask "5000" on a Wednesday, "abc" becomes " Mi abc"; with "5005" it becomes "abc
    // Mi ", the piece's own blank following the added one. That last blank is part of the line.
    return StampOn(mask, 3) ? text + " " + stamp : stamp + text;
}

std::string ArchiveDate(const SYSTEMTIME& time, Writer writer) {
    std::string date;
    // A date of "3/4/2026" becomes "3.4.2026"; characters that file names allow stay as they are.
    for (char c : DateText(time, writer)) date += ForbiddenInFileNames(c) ? '.' : c;
    return date;
}

std::string ArchiveTime(const SYSTEMTIME& time) {
    return TwoDigits(time.wHour) + "." + TwoDigits(time.wMinute) + "." + TwoDigits(time.wSecond);
}

std::string ArchiveNameOf(const std::string& lineFileName, const std::string& date, const std::string& time,
                          int copyNumber) {
    std::string name = ArchiveStem(lineFileName) + date + "_" + time;
    // The first copy of a second carries no number, so 1 and below add nothing and the second copy
    // ends in "_2".
    if (copyNumber > 1) name += "_" + std::to_string(copyNumber);
    return name + std::string(kArchiveExtension);
}

std::string ArchiveName(const std::string& lineFileName, const SYSTEMTIME& time, int copyNumber, Writer date) {
    return ArchiveNameOf(lineFileName, ArchiveDate(time, date), ArchiveTime(time), copyNumber);
}

std::optional<ArchiveCopy> ArchiveCopyOf(const std::string& lineFileName, const std::string& fileName) {
    const std::string stem = ArchiveStem(lineFileName);
    const std::string_view extension = kArchiveExtension;
    // The length is tested first so that stem and extension cannot share characters and the
    // subtractions below cannot wrap around.
    if (fileName.size() < stem.size() + extension.size() || fileName.compare(0, stem.size(), stem) != 0 ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0) {
        return std::nullopt;
    }
    // "<date>_hh.mm.ss" and "_n" when a number follows, read from the end.
    std::string rest = fileName.substr(stem.size(), fileName.size() - stem.size() - extension.size());
    ArchiveCopy copy;
    copy.name = fileName;
    // Reading from the end leaves the date free to contain "_" itself. From
    // "04.03.2026_07.05.09_2" the "2" is taken as the number and cut off, then the time, and what
    // remains is the date. Without a number the last part is the time, which has periods and so
    // fails IsCopyNumber, and the number stays 1.
    const std::size_t lastPart = rest.rfind('_');
    if (lastPart != std::string::npos && IsCopyNumber(rest.substr(lastPart + 1)) &&
        !IsArchiveTime(rest.substr(lastPart + 1))) {
        copy.number = std::stoi(rest.substr(lastPart + 1));
        rest.resize(lastPart);
    }
    const std::size_t timePart = rest.rfind('_');
    if (timePart == std::string::npos || !IsArchiveTime(rest.substr(timePart + 1))) return std::nullopt;
    copy.time = rest.substr(timePart + 1);
    // The date is passed on unchecked, since its form depends on the regional settings.
    copy.date = rest.substr(0, timePart);
    return copy;
}

std::string FileText(const std::vector<std::string>& entries) {
    std::string text = std::string(kTitleLine) + std::string(kLineEnd);
    for (const std::string& entry : entries) text += entry + std::string(kLineEnd);
    return text;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (const refhost::Line& line : refhost::SplitLines(bytes, refhost::LineEnds::CrLf)) {
        lines.emplace_back(line.text);
    }
    return lines;
}

std::string SystemText(unsigned long code) {
    char text[1024] = {};
    // No arguments are passed for placeholders such as %1, so they must be left in the text
    // instead of filled in. A code without a text gives length 0 and an empty result.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    // System texts usually end in a period and a line break, which the messages do not carry.
    return Trimmed(std::string(text, length));
}

std::string CannotOpen(const std::string& path, unsigned long code) {
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the two letters "f" would become part of it. The byte is "ö" in Windows-1252.
    return "Datei " + ShownPath(path) + " kann nicht ge\xF6" + "ffnet werden. " + SystemText(code);
}

std::string CannotCreate(const std::string& path, unsigned long code) {
    // The path stands in quotes here but not in CannotOpen, and comparisons depend on that
    // difference.
    return "Datei \"" + ShownPath(path) + "\" kann nicht erstellt werden. " + SystemText(code);
}

}  // namespace mzb::check::expected
