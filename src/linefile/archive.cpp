#include "linefile/archive.h"

#include "base/checked_int.h"
#include "base/layout.h"
#include "linefile/date_time_text.h"
#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "linefile/location.h"

namespace mzb::linefile {

namespace {

constexpr std::size_t kDroppedSuffixLength = 4;  // ".txt" in the default and relative forms

bool IsForbiddenInFileNames(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

// The regional date may hold separators that file names cannot.
std::string FileNameSafe(std::string text) {
    for (char& c : text) {
        if (IsForbiddenInFileNames(c)) c = '.';
    }
    return text;
}

std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

// From the reading itself, not the regional time text, whose hours may lack
// a leading zero, be 12-hour or be separated by ":".
std::string ArchiveTime(const platform::LocalTime& reading) {
    return TwoDigits(reading.hour) + "." + TwoDigits(reading.minute) + "." + TwoDigits(reading.second);
}

// An existing archive copy is never replaced: the next free copy number.
std::string FreeArchiveName(platform::FileSystem& files, std::string_view lineFilePath,
                            const platform::LocalTime& reading, const DateTimeSettings& settings) {
    std::int32_t copyNumber = 1;
    std::string name = ArchiveName(lineFilePath, reading, settings, copyNumber);
    while (files.FileExists(name)) {
        copyNumber = CheckedAdd(copyNumber, 1);
        name = ArchiveName(lineFilePath, reading, settings, copyNumber);
    }
    return name;
}

}  // namespace

std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const DateTimeSettings& settings, std::int32_t copyNumber) {
    const std::size_t length = lineFilePath.size();
    std::string name(lineFilePath.substr(0, length > kDroppedSuffixLength ? length - kDroppedSuffixLength : 0));
    name += "_bak_";
    name += FileNameSafe(DateText(reading, settings));
    name += "_";
    name += ArchiveTime(reading);
    if (copyNumber > 1) name += "_" + std::to_string(copyNumber);
    name += ".txt";
    return name;
}

LineList ArchiveAndClear(const Services& services, const TextSlots& slots, const ValueArray& user,
                         const ValueArray& outputs) {
    const platform::LocalTime reading = services.clock.Now();  // one reading for the whole name
    const ResolvedFile file = ResolveFilePath(slots, user, services.files);
    LineList lines = ReadLines(services.files, file.LineFilePath);
    if (lines.Count() <= 1) return lines;

    WriteLines(services.files, FreeArchiveName(services.files, file.LineFilePath, reading, services.settings), lines);
    lines.Truncate(1);
    outputs.Set(layout::kLineCountOut, static_cast<Extended>(lines.Count() - 1));
    WriteLines(services.files, file.LineFilePath, lines);
    return lines;
}

}  // namespace mzb::linefile
