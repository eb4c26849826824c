#include "platform/temporary_file.h"

#include <utility>

#include "platform/path_text.h"

namespace mzb::platform {

namespace {

// A temporary file that its last holder is just removing refuses a new
// opener for a moment with access denied.
bool MayBeLetGoSoon(Status failure) {
    return failure.Kind() == FailureKind::InUse || failure.Kind() == FailureKind::AccessDenied;
}

}  // namespace

StatusOr<TemporaryFile> TemporaryFile::Take(FileSystem& files, const std::string& target, WaitBudget& budget) {
    std::string path = TemporaryPathFor(target);
    const StatusOr<FileHandle> opened = Retrying(
        budget, [&] { return files.OpenTemporary(path); }, MayBeLetGoSoon);
    if (opened.Failed()) return opened.GetStatus();
    return TemporaryFile(files, opened.Value(), std::move(path));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_), path_(std::move(other.path_)) {}

TemporaryFile::~TemporaryFile() { LetGo(); }

void TemporaryFile::LetGo() {
    if (files_ != nullptr) std::exchange(files_, nullptr)->CloseAndRemove(handle_, path_);
}

ReplaceResult TemporaryFile::Replace(const std::string& target, std::string_view bytes, Existing existing,
                                     WaitBudget& budget) && {
    FileSystem& files = *files_;
    const ReplaceResult result = WriteAndMove(target, bytes, existing, budget);
    if (result.failure != ReplaceFailure::None) {
        LetGo();
        return result;
    }
    // The new content is in place by now. A handle that does not close
    // cleanly or a folder that cannot be synced only weakens how well the
    // move outlasts a power cut; reporting it as a failure would have the
    // caller repeat a change that has been made.
    files_ = nullptr;
    files.Close(handle_).Ignore();
    files.SyncFolderOf(target).Ignore();
    return result;
}

ReplaceResult TemporaryFile::WriteAndMove(const std::string& target, std::string_view bytes, Existing existing,
                                          WaitBudget& budget) {
    FileSystem& files = *files_;
    const std::optional<FileAttributes> attributes = files.AttributesOf(target);
    if (attributes && attributes->readOnly) return {ReplaceFailure::CannotCreate, AccessDenied()};
    if (const Status status = files.Write(handle_, bytes); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = files.Flush(handle_); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    // What the user set on the old file (hidden, not indexed, its
    // permissions) stays; a file with default attributes loses nothing of
    // its content, so a failure here fails nothing.
    if (attributes) files.KeepAttributes(handle_, *attributes).Ignore();
    const Status moved = Retrying(
        budget, [&] { return files.MoveOver(handle_, path_, target, existing == Existing::Replace); },
        [&](Status failure) { return IsTransient(files, failure, target); });
    if (moved.Failed()) return {ReplaceFailure::CannotCreate, moved};
    return {};
}

ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& target, std::string_view bytes, Existing existing,
                               WaitBudget& budget) {
    StatusOr<TemporaryFile> taken = TemporaryFile::Take(files, target, budget);
    if (taken.Failed()) return {ReplaceFailure::CannotCreate, taken.GetStatus()};
    return std::move(taken).Value().Replace(target, bytes, existing, budget);
}

}  // namespace mzb::platform
