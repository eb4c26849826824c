#include "platform/atomic_replace.h"

#include <optional>
#include <utility>

namespace mzb::platform {

namespace {

// The new file until it is moved into place: closed and removed again when
// the replace stops short of that.
class PendingFile {
public:
    PendingFile(FileSystem& files, FileHandle handle, const std::string& path)
        : files_(files), handle_(handle), path_(path) {}
    ~PendingFile() {
        if (open_) files_.Close(handle_).Ignore();  // the failure that got us here is the one to report
        if (!placed_) files_.Remove(path_).Ignore();
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    Status Write(std::string_view bytes) { return files_.Write(handle_, bytes); }
    Status Flush() { return files_.Flush(handle_); }
    // What the user set on the old file (hidden, not indexed, its
    // permissions) stays; a file with default attributes loses nothing of
    // its content, so a failure here fails nothing.
    void KeepAttributes(const std::optional<FileAttributes>& of) {
        if (of) files_.KeepAttributes(handle_, *of).Ignore();
    }
    Status Close() {
        open_ = false;  // the handle is gone even when closing reports a failure
        return files_.Close(handle_);
    }
    Status MoveOver(const std::string& target, Existing existing, WaitBudget& budget) {
        const Status status = MoveIntoPlace(files_, path_, target, existing, budget);
        placed_ = !status.Failed();
        return status;
    }

private:
    FileSystem& files_;
    FileHandle handle_;
    const std::string& path_;
    bool open_ = true;
    bool placed_ = false;
};

}  // namespace

Status MoveIntoPlace(FileSystem& files, const std::string& from, const std::string& to, Existing existing,
                     WaitBudget& budget) {
    return Retrying(
        budget, [&] { return files.MoveOver(from, to, existing == Existing::Replace); },
        [&](Status failure) { return IsTransient(files, failure, to); });
}

ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& target, const std::string& temporary,
                               std::string_view bytes, Existing existing, WaitBudget& budget) {
    const std::optional<FileAttributes> attributes = files.AttributesOf(target);
    if (attributes && attributes->readOnly) return {ReplaceFailure::CannotCreate, AccessDenied()};
    const StatusOr<FileHandle> created = Retrying(
        budget, [&] { return files.CreateTemporary(temporary); },
        [&](Status failure) { return IsTransient(files, failure, temporary); });
    if (created.Failed()) return {ReplaceFailure::CannotCreate, created.GetStatus()};

    PendingFile pending(files, created.Value(), temporary);
    if (const Status status = pending.Write(bytes); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = pending.Flush(); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    pending.KeepAttributes(attributes);
    if (const Status status = pending.Close(); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = pending.MoveOver(target, existing, budget); status.Failed()) {
        return {ReplaceFailure::CannotCreate, status};
    }
    // The new content is in place by now. A folder that cannot be synced only
    // weakens how well the move outlasts a power cut; reporting it as a
    // failure would have the caller repeat a change that has been made.
    files.SyncFolderOf(target).Ignore();
    return {};
}

}  // namespace mzb::platform
