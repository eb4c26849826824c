#include "linefile/archive.h"

#include <utility>

#include "base/checked_int.h"
#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "platform/path_text.h"
#include "stamp/date_time_text.h"

namespace mzb::linefile {

namespace {

constexpr std::size_t kDroppedSuffixLength = 4;  // ".txt" in the default and relative forms

// The path without its last four characters, which are ".txt" or another
// extension; unless they hold a separator or a drive's colon: a name
// without such an extension (D:\Listen\Log, D:\a) is kept whole, so that
// the copy lies beside the file and not in another folder.
std::string_view WithoutExtension(std::string_view path) {
    const std::size_t cut = path.size() > kDroppedSuffixLength ? path.size() - kDroppedSuffixLength : 0;
    if (path.substr(cut).find_first_of("\\/:") != std::string_view::npos) return path;
    return path.substr(0, cut);
}

// The regional date may hold separators that file names cannot.
std::string FileNameSafe(std::string text) {
    for (char& c : text) {
        if (platform::IsForbiddenInFileNames(c)) c = '.';
    }
    return text;
}

// From the reading itself, not the regional time text, whose hours may lack
// a leading zero, be 12-hour or be separated by ":".
std::string ArchiveTime(const platform::LocalTime& reading) {
    return stamp::Digits(reading.hour, 2) + "." + stamp::Digits(reading.minute, 2) + "." +
           stamp::Digits(reading.second, 2);
}

// An existing archive copy is never replaced: the copy goes under the first
// copy number whose name is free, also when another program takes a name
// between the look and the write. Whether another process changed the line
// file while the copy was being put in place.
bool WriteArchiveCopy(platform::FileSystem& files, LineFileAccess& access, const LineList& lines,
                      const platform::LocalTime& reading, const stamp::DateTimeSettings& settings) {
    for (std::int32_t copyNumber = 1;; copyNumber = CheckedAdd(copyNumber, 1)) {
        const std::string name = ArchiveName(access.Path(), reading, settings, copyNumber);
        if (platform::FileExists(files, name)) continue;
        const LineFileAccess::CopyOutcome copied = access.WriteCopy(name, lines);
        if (copied.written) return copied.lineFileChanged;
    }
}

}  // namespace

std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, std::int32_t copyNumber) {
    std::string name(WithoutExtension(lineFilePath));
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
    LineFileAccess access(files, lineFilePath);
    LineList lines = access.Read();
    for (;;) {
        if (lines.Count() <= 1) return LineFileChange(std::move(access), std::move(lines), false);
        // The copy goes through the line file's temporary file, which lets go
        // of the file for a moment: another process that changes it meanwhile
        // has its change archived too, in a further copy.
        if (!WriteArchiveCopy(files, access, lines, reading, settings)) break;
        lines = access.Read();
    }
    lines.Truncate(1);
    return LineFileChange(std::move(access), std::move(lines), true);
}

}  // namespace mzb::linefile
