#include "expected.h"

#include <cstdio>

#include "base/component_facts.h"
#include "files/lines.h"

namespace mzb::check::expected {

namespace {

constexpr std::string_view kWeekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr std::string_view kLineEnd = "\r\n";

bool StampOn(const std::string& mask, std::size_t position) { return position < mask.size() && mask[position] == '5'; }

std::string Piece(const std::string& text) { return " " + text + " "; }

bool ForbiddenInFileNames(char c) {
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

// The path as the messages show it: as the system's 8-bit call expands
// it, which takes paths of up to 259 characters; a longer one as given.
std::string ShownPath(const std::string& path) {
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
    SystemTimeToFileTime(&time, &file);
    FileTimeToSystemTime(&file, &time);
    return time;
}

SYSTEMTIME Morning() { return At(2026, 3, 4, 7, 5, 9); }
SYSTEMTIME SecondLater() { return At(2026, 3, 4, 7, 5, 10); }
SYSTEMTIME Afternoon() { return At(2026, 3, 4, 19, 45, 30); }

std::string DateText(const SYSTEMTIME& time) {
    char text[128] = {};
    const int length = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string TimeText(const SYSTEMTIME& time) {
    char text[128] = {};
    const int length = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string WeekdayText(const SYSTEMTIME& time) { return std::string(kWeekdays[time.wDayOfWeek % 7]); }

std::string EntryLine(const std::string& text, const std::string& mask, const SYSTEMTIME& time) {
    std::string stamp;
    if (StampOn(mask, 0)) stamp += Piece(WeekdayText(time));
    if (StampOn(mask, 1)) stamp += Piece(DateText(time));
    if (StampOn(mask, 2)) stamp += Piece(TimeText(time));
    return StampOn(mask, 3) ? text + " " + stamp : stamp + text;
}

std::string ArchiveName(const std::string& lineFileName, const SYSTEMTIME& time, int copyNumber) {
    const std::size_t cut = lineFileName.size() > 4 ? lineFileName.size() - 4 : 0;
    std::string name = lineFileName.substr(0, cut) + std::string(facts::kArchiveMarker);
    for (char c : DateText(time)) name += ForbiddenInFileNames(c) ? '.' : c;
    name += "_" + TwoDigits(time.wHour) + "." + TwoDigits(time.wMinute) + "." + TwoDigits(time.wSecond);
    if (copyNumber > 1) name += "_" + std::to_string(copyNumber);
    return name + ".txt";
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
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    return Trimmed(std::string(text, length));
}

std::string CannotOpen(const std::string& path, unsigned long code) {
    return "Datei " + ShownPath(path) + " kann nicht ge\xF6" + "ffnet werden. " + SystemText(code);
}

std::string CannotCreate(const std::string& path, unsigned long code) {
    return "Datei \"" + ShownPath(path) + "\" kann nicht erstellt werden. " + SystemText(code);
}

}  // namespace mzb::check::expected
