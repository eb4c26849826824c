#include "linefile/archive.h"

#include <optional>
#include <utility>

#include "base/component_facts.h"
#include "base/messages.h"
#include "linefile/line_file.h"
#include "platform/path_text.h"
#include "stamp/date_time_text.h"

namespace mzb::linefile {

namespace {

constexpr std::size_t kDroppedSuffixLength = 4;  // ".txt" in the default and relative forms
// More copies of one file in one second than its writers can make: names
// that are all taken come from something else, and end the search.
constexpr std::int32_t kMostCopiesInOneSecond = 1000;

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

// A copy has a title line at least; an empty file under its name is what a
// process that died in the instant between making the copy and marking it
// for removal left, and no copy.
bool RemovedEmptyLeftover(platform::System& files, const std::string& name) {
    const std::optional<platform::FileAttributes> attributes = files.AttributesOf(name);
    return attributes && attributes->size == 0 && !platform::RemoveLeftover(files, name).Failed();
}

platform::StatusOr<platform::NewFile> CreateCopy(platform::System& files, const std::string& name) {
    platform::StatusOr<platform::NewFile> created = platform::NewFile::Create(files, name);
    const bool taken = created.Failed() && created.GetStatus().Kind() == platform::FailureKind::AlreadyExists;
    if (taken && RemovedEmptyLeftover(files, name)) return platform::NewFile::Create(files, name);
    return created;
}

}  // namespace

std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, std::int32_t copyNumber) {
    std::string tail(facts::kArchiveMarker);
    tail += FileNameSafe(stamp::DateText(reading, settings));
    tail += "_";
    tail += ArchiveTime(reading);
    if (copyNumber > 1) tail += "_" + std::to_string(copyNumber);
    tail += ".txt";
    const std::string_view stem = WithoutExtension(lineFilePath);
    const std::string_view folder = platform::WindowsFolderOf(stem);
    std::string name(stem);
    const std::size_t tailLength = platform::NameLength(tail);
    if (tailLength < platform::kLongestName) {
        name = std::string(folder) +
               std::string(platform::CutName(stem.substr(folder.size()), platform::kLongestName - tailLength));
    }
    return name + tail;
}

platform::NewFile WriteArchiveCopy(platform::System& files, const std::string& lineFilePath, std::string_view bytes,
                                   const platform::LocalTime& reading, const stamp::DateTimeSettings& settings) {
    for (std::int32_t copyNumber = 1;; ++copyNumber) {
        const std::string name = ArchiveName(lineFilePath, reading, settings, copyNumber);
        platform::StatusOr<platform::NewFile> created = CreateCopy(files, name);
        if (created.Failed()) {
            const platform::FailureKind kind = created.GetStatus().Kind();
            // Another copy of this second, or one of another line file that
            // is being written.
            const bool taken = kind == platform::FailureKind::AlreadyExists || kind == platform::FailureKind::InUse;
            if (taken && copyNumber < kMostCopiesInOneSecond) continue;
            throw CannotCreate(files, name, created.GetStatus());
        }
        platform::NewFile copy = std::move(created).Value();
        const platform::Status filled = copy.Fill(bytes);
        if (filled.Kind() == platform::FailureKind::WriteFailed) throw messages::StreamWriteError();
        if (filled.Failed()) throw CannotCreate(files, name, filled);
        return copy;
    }
}

void ArchiveAndReplace(platform::System& files, LineFileHold& hold, LineList& lines,
                       const std::optional<std::string>& newLine, const platform::LocalTime& reading,
                       const stamp::DateTimeSettings& settings) {
    platform::NewFile copy = WriteArchiveCopy(files, hold.CanonicalPath(), lines.Text(), reading, settings);
    LineList cut;
    cut.Append(lines.Line(0));
    if (newLine) cut.Append(*newLine);
    hold.CutAfterCopy(lines, cut, copy);
    lines = std::move(cut);
}

}  // namespace mzb::linefile
