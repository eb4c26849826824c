#include "linefile/line_file.h"

#include <utility>

#include "base/messages.h"
#include "platform/temporary_file.h"
#include "platform/path_text.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kTitleLine = "[Titelzeile]:";

Error CannotOpen(platform::FileSystem& files, const std::string& path, platform::Status failure) {
    return messages::CannotOpen(files.FullPath(path), files.ErrorText(failure));
}

Error CannotCreate(platform::FileSystem& files, const std::string& path, platform::Status failure) {
    return messages::CannotCreate(files.FullPath(path), files.ErrorText(failure));
}

// A read that waits out other programs holding the file.
LineList ReadWaiting(platform::FileSystem& files, const std::string& path, platform::WaitBudget& budget) {
    if (platform::NamesDevice(path)) throw CannotOpen(files, path, platform::NotADiskFile());
    platform::StatusOr<ByteBuffer> read = platform::Retrying(
        budget, [&] { return files.ReadWholeFile(path); },
        [&](platform::Status failure) { return platform::IsTransient(files, failure, path); });
    if (read.Failed()) throw CannotOpen(files, path, read.GetStatus());
    return LineList::ParseOwned(std::move(read).Value());
}

LineList TitleOnly() {
    LineList title;
    title.Append(kTitleLine);
    return title;
}

}  // namespace

LineFileAccess::LineFileAccess(platform::FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)), isDevice_(platform::NamesDevice(path_)), budget_(files) {
    if (!isDevice_) TakeTemporary();
}

// Held elsewhere for longer than the bound: the file cannot be had now.
// Not to be made at all: the operation goes on and fails where it writes.
void LineFileAccess::TakeTemporary() {
    platform::StatusOr<platform::TemporaryFile> taken = platform::TemporaryFile::Take(files_, path_, budget_);
    if (!taken.Failed()) {
        temporary_.emplace(std::move(taken).Value());
    } else if (taken.GetStatus().Kind() == platform::FailureKind::InUse) {
        throw CannotOpen(files_, path_, taken.GetStatus());
    } else {
        unavailable_ = taken.GetStatus();
    }
}

bool LineFileAccess::Exists() { return !isDevice_ && platform::FileExists(files_, path_); }

LineList LineFileAccess::Read() { return ReadWaiting(files_, path_, budget_); }

platform::ReplaceResult LineFileAccess::Replace(const std::string& target, std::string_view bytes,
                                                platform::Existing existing) {
    if (!temporary_ && !unavailable_.Failed()) TakeTemporary();
    if (!temporary_) return {platform::ReplaceFailure::CannotCreate, unavailable_};
    platform::TemporaryFile temporary = std::move(*temporary_);
    temporary_.reset();
    return std::move(temporary).Replace(target, bytes, existing, budget_);
}

void LineFileAccess::Write(const LineList& lines) {
    if (isDevice_) throw CannotCreate(files_, path_, platform::NotADiskFile());
    const platform::ReplaceResult replaced = Replace(path_, lines.Text(), platform::Existing::Replace);
    switch (replaced.failure) {
    case platform::ReplaceFailure::None: return;
    // The line file's own path, not that of the new file beside it.
    case platform::ReplaceFailure::CannotCreate: throw CannotCreate(files_, path_, replaced.status);
    case platform::ReplaceFailure::ShortWrite: throw messages::StreamWriteError();
    }
}

LineFileAccess::CopyOutcome LineFileAccess::WriteCopy(const std::string& copyPath, const LineList& lines) {
    if (platform::NamesDevice(copyPath)) throw CannotCreate(files_, copyPath, platform::NotADiskFile());
    // Through the line file's temporary file: a crash leaves at most that one.
    const std::optional<platform::FileAttributes> before = files_.AttributesOf(path_);
    const platform::ReplaceResult written = Replace(copyPath, lines.Text(), platform::Existing::Keep);
    if (written.failure == platform::ReplaceFailure::ShortWrite) throw messages::StreamWriteError();
    const bool nameTaken = written.status.Kind() == platform::FailureKind::AlreadyExists;
    if (written.failure == platform::ReplaceFailure::CannotCreate && !nameTaken) {
        throw CannotCreate(files_, copyPath, written.status);
    }
    TakeTemporary();
    // Every change replaces the file, and so its size or its time of writing.
    const std::optional<platform::FileAttributes> after = files_.AttributesOf(path_);
    const bool unchanged = before.has_value() == after.has_value() && (!before || before->SameContentAs(*after));
    return {!nameTaken, !unchanged};
}

LineList ReadLines(platform::FileSystem& files, const std::string& path) {
    platform::WaitBudget budget(files);
    return ReadWaiting(files, path, budget);
}

void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines) {
    LineFileAccess(files, path).Write(lines);
}

LineList EnsureAndReadLines(platform::FileSystem& files, const std::string& path) {
    LineFileAccess access(files, path);
    if (!access.Exists()) access.Write(TitleOnly());
    return access.Read();
}

LineList AsReadBack(LineList lines) {
    if (lines.ReadsBackAsIs()) return lines;
    return LineList::Parse(lines.Text());
}

}  // namespace mzb::linefile
