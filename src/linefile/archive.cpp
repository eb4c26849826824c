#include "linefile/archive.h"

#include <utility>

#include "base/checked_int.h"
#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "stamp/date_time_text.h"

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

// From the reading itself, not the regional time text, whose hours may lack
// a leading zero, be 12-hour or be separated by ":".
std::string ArchiveTime(const platform::LocalTime& reading) {
    return stamp::Digits(reading.hour, 2) + "." + stamp::Digits(reading.minute, 2) + "." +
           stamp::Digits(reading.second, 2);
}

// An existing archive copy is never replaced: the next free copy number.
std::string FreeArchiveName(platform::FileSystem& files, std::string_view lineFilePath,
                            const platform::LocalTime& reading, const stamp::DateTimeSettings& settings) {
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
                        const stamp::DateTimeSettings& settings, std::int32_t copyNumber) {
    const std::size_t length = lineFilePath.size();
    std::string name(lineFilePath.substr(0, length > kDroppedSuffixLength ? length - kDroppedSuffixLength : 0));
    name += "_bak_";
    name += FileNameSafe(stamp::DateText(reading, settings));
    name += "_";
    name += ArchiveTime(reading);
    if (copyNumber > 1) name += "_" + std::to_string(copyNumber);
    name += ".txt";
    return name;
}

LineFileChange PrepareArchive(platform::FileSystem& files, const std::string& lineFilePath,
                              const platform::LocalTime& reading, const stamp::DateTimeSettings& settings) {
    LineList lines = ReadLines(files, lineFilePath);
    if (lines.Count() <= 1) return LineFileChange(lineFilePath, std::move(lines), false);
    WriteLines(files, FreeArchiveName(files, lineFilePath, reading, settings), lines);
    lines.Truncate(1);
    return LineFileChange(lineFilePath, std::move(lines), true);
}

}  // namespace mzb::linefile
