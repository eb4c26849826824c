#include "linefile/line_file.h"

#include <utility>

#include "base/messages.h"
#include "platform/atomic_replace.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kTitleLine = "[Titelzeile]:";

}  // namespace

LineList ReadLines(platform::FileSystem& files, const std::string& path) {
    platform::StatusOr<ByteBuffer> read = files.ReadWholeFile(path);
    if (read.Failed()) throw messages::CannotOpen(files.FullPath(path), files.ErrorText(read.GetStatus()));
    return LineList::ParseOwned(std::move(read).Value());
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

}  // namespace mzb::linefile
