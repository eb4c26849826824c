#pragma once

#include <windows.h>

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

// The user's short date and time of day as the system writes them.
std::string DateText(const SYSTEMTIME& time);
std::string TimeText(const SYSTEMTIME& time);
// The component's weekday: two German letters, whatever the settings.
std::string WeekdayText(const SYSTEMTIME& time);

// The line an add writes for the text under the stamp mask.
std::string EntryLine(const std::string& text, const std::string& mask, const SYSTEMTIME& time);

// The file name of the archive copy of a line file (its own name, not its
// folder) made at the time; the second and later copies of one second carry
// their number.
std::string ArchiveName(const std::string& lineFileName, const SYSTEMTIME& time, int copyNumber = 1);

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
