#include "linefile/line_file.h"

#include <utility>

#include "base/checked_int.h"
#include "base/messages.h"
#include "platform/atomic_replace.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kTitleLine = "[Titelzeile]:";

}  // namespace

LineList ReadLines(platform::FileSystem& files, const std::string& path) {
    platform::FileBytes read = files.ReadWholeFile(path);
    if (read.status.Failed()) throw messages::CannotOpen(files.FullPath(path), files.ErrorText(read.status));
    return LineList::ParseOwned(std::move(read.bytes));
}

void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines) {
    const platform::ReplaceResult replaced = platform::ReplaceWholeFile(files, path, lines.Text());
    switch (replaced.failure) {
    case platform::ReplaceFailure::None: return;
    case platform::ReplaceFailure::CannotCreate:
        // The line file's own path, not that of the new file beside it.
        throw messages::CannotCreate(files.FullPath(path), files.ErrorText(replaced.status));
    case platform::ReplaceFailure::ShortWrite: throw messages::StreamWriteError();
    }
}

void EnsureLineFile(platform::FileSystem& files, const std::string& path) {
    if (files.FileExists(path)) return;
    LineList title;
    title.Append(kTitleLine);
    WriteLines(files, path, title);
}

LineList AsReadBack(LineList lines) {
    if (lines.ReadsBackAsIs()) return lines;
    return LineList::Parse(lines.Text());
}

std::optional<ChangedFile> AppendEntry(platform::FileSystem& files, const std::string& path, std::int32_t lineLimit,
                                       const std::function<std::string()>& composeLine,
                                       const CountAnnouncer& announceCount) {
    LineList lines = ReadLines(files, path);
    // The subtraction is checked even when there is no limit: a limit of the
    // least 32-bit value is an integer overflow.
    const std::int32_t mostEntries = CheckedSub(lineLimit, 1);
    if (lines.Count() > mostEntries && lineLimit > 1) return std::nullopt;
    lines.Append(composeLine());
    const std::int32_t count = lines.Count();
    announceCount(count);
    WriteLines(files, path, lines);
    return ChangedFile{count, AsReadBack(std::move(lines))};
}

ChangedFile RemoveLastEntry(platform::FileSystem& files, const std::string& path, const CountAnnouncer& announceCount) {
    LineList lines = ReadLines(files, path);
    if (lines.Count() > 1) lines.RemoveLast();
    const std::int32_t count = lines.Count();
    announceCount(count);
    WriteLines(files, path, lines);
    return ChangedFile{count, std::move(lines)};
}

}  // namespace mzb::linefile
