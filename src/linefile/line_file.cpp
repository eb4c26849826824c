#include "linefile/line_file.h"

#include <utility>

#include "base/messages.h"
#include "platform/atomic_replace.h"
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

std::optional<platform::FileLock> LockUnlessDevice(platform::FileSystem& files, const std::string& path, bool isDevice,
                                                   platform::WaitBudget& budget) {
    if (isDevice) return std::nullopt;
    platform::StatusOr<std::optional<platform::FileLock>> lock = platform::FileLock::Acquire(files, path, budget);
    if (lock.Failed()) throw CannotOpen(files, path, lock.GetStatus());
    return std::move(lock).Value();
}

LineList TitleOnly() {
    LineList title;
    title.Append(kTitleLine);
    return title;
}

}  // namespace

LineFileAccess::LineFileAccess(platform::FileSystem& files, std::string path)
    : files_(files),
      path_(std::move(path)),
      isDevice_(platform::NamesDevice(path_)),
      budget_(files),
      lock_(LockUnlessDevice(files_, path_, isDevice_, budget_)) {}

bool LineFileAccess::Exists() { return !isDevice_ && platform::FileExists(files_, path_); }

LineList LineFileAccess::Read() { return ReadWaiting(files_, path_, budget_); }

void LineFileAccess::Write(const LineList& lines) {
    if (isDevice_) throw CannotCreate(files_, path_, platform::NotADiskFile());
    const platform::ReplaceResult replaced = platform::ReplaceWholeFile(
        files_, path_, platform::TemporaryPathFor(path_), lines.Text(), platform::Existing::Replace, budget_);
    switch (replaced.failure) {
    case platform::ReplaceFailure::None: return;
    // The line file's own path, not that of the new file beside it.
    case platform::ReplaceFailure::CannotCreate: throw CannotCreate(files_, path_, replaced.status);
    case platform::ReplaceFailure::ShortWrite: throw messages::StreamWriteError();
    }
}

bool LineFileAccess::WriteCopy(const std::string& copyPath, const LineList& lines) {
    if (platform::NamesDevice(copyPath)) throw CannotCreate(files_, copyPath, platform::NotADiskFile());
    // The line file's temporary file: a crash leaves at most that one behind.
    const platform::ReplaceResult written = platform::ReplaceWholeFile(
        files_, copyPath, platform::TemporaryPathFor(path_), lines.Text(), platform::Existing::Keep, budget_);
    switch (written.failure) {
    case platform::ReplaceFailure::None: return true;
    case platform::ReplaceFailure::CannotCreate:
        if (written.status.Kind() == platform::FailureKind::AlreadyExists) return false;
        throw CannotCreate(files_, copyPath, written.status);
    case platform::ReplaceFailure::ShortWrite: throw messages::StreamWriteError();
    }
    return false;
}

LineList ReadLines(platform::FileSystem& files, const std::string& path) {
    platform::WaitBudget budget(files);
    return ReadWaiting(files, path, budget);
}

void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines) {
    LineFileAccess(files, path).Write(lines);
}

void EnsureLineFile(platform::FileSystem& files, const std::string& path) {
    LineFileAccess access(files, path);
    if (!access.Exists()) access.Write(TitleOnly());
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
