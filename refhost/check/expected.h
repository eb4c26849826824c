#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the module must give, worked out on this machine: dates and times by
// the system's own functions under the user's regional settings, the
// system's texts for its errors, and the component's rules for entries,
// archive names and messages.
namespace mzb::check::expected {

constexpr std::string_view kTitleLine = "[Titelzeile]:";
// The message of a number that does not fit 32 bits (Windows-1252).
constexpr std::string_view kRangeError =
    "Fehler bei Bereichspr\xFC"
    "fung";

// A local time to the second, its weekday filled in by the system.
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second);
// The module's clock in the checks: a morning with a one-digit day, month
// and hour, a second later, and an afternoon.
SYSTEMTIME Morning();
SYSTEMTIME SecondLater();
SYSTEMTIME Afternoon();

// Who writes a date or a time: Windows, by its own functions under the
// user's settings, or the component by its rule, which gives Windows' text
// but where a known limit says otherwise: month and day names as the
// regional settings list them, "/" as their date separator; the time from
// the settings for a 12 or 24-hour clock, a leading zero and where AM and
// PM stand, with their time separator, not from the time format.
enum class Writer { Windows, Component };

// Whose date and whose time a text of the module has.
struct Forms {
    Writer date = Writer::Windows;
    Writer time = Writer::Windows;
};

// The user's short date and time of day as the writer writes them.
std::string DateText(const SYSTEMTIME& time, Writer writer = Writer::Windows);
std::string TimeText(const SYSTEMTIME& time, Writer writer = Writer::Windows);
// The component's weekday: two German letters, whatever the settings.
std::string WeekdayText(const SYSTEMTIME& time);

// The forms the module's texts may take here, Windows' first, then those in
// which the component writes the date, the time or both otherwise.
std::vector<Forms> FormsHere();

// The line an add writes for the text under the stamp mask.
std::string EntryLine(const std::string& text, const std::string& mask, const SYSTEMTIME& time, Forms forms = {});

// The date as it stands in an archive copy's name: characters that file
// names cannot hold made ".".
std::string ArchiveDate(const SYSTEMTIME& time, Writer writer = Writer::Windows);
// The archive time of a name, hh.mm.ss on the 24-hour clock.
std::string ArchiveTime(const SYSTEMTIME& time);
// The file name of the archive copy of a line file (its own name, not its
// folder) made at the time; the second and later copies of one second carry
// their number.
std::string ArchiveName(const std::string& lineFileName, const SYSTEMTIME& time, int copyNumber = 1,
                        Writer date = Writer::Windows);
// The same from the parts of the name.
std::string ArchiveNameOf(const std::string& lineFileName, const std::string& date, const std::string& time,
                          int copyNumber);

// An archive copy of a line file as its name shows it, whatever its date:
// "<name without its last four characters>_bak_<date>_<hh.mm.ss>[_n].txt".
struct ArchiveCopy {
    std::string name;
    std::string date;
    std::string time;
    int number = 1;
};
// The copy a file name is, when it is one of the line file's.
std::optional<ArchiveCopy> ArchiveCopyOf(const std::string& lineFileName, const std::string& fileName);

// A line file's bytes: the title line and the entries, each line ending in CR LF.
std::string FileText(const std::vector<std::string>& entries);
// The lines of a file without their CR LF; the last one may lack it.
std::vector<std::string> Lines(const std::string& bytes);

// The system's text for the error code, as the module's messages end.
std::string SystemText(unsigned long code);
// The module's messages for a file that cannot be read or written.
std::string CannotOpen(const std::string& path, unsigned long code);
std::string CannotCreate(const std::string& path, unsigned long code);

}  // namespace mzb::check::expected
