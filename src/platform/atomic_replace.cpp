#include "platform/atomic_replace.h"

#include <utility>

#include "platform/temporary_file.h"

namespace mzb::platform {

namespace {

// The new file until it is moved into place: closed and removed again when
// the replace stops short of that.
class PendingFile {
public:
    PendingFile(FileSystem& files, TemporaryFile created) : files_(files), created_(std::move(created)) {}
    ~PendingFile() {
        if (open_) files_.Close(created_.handle).Ignore();  // the failure that got us here is the one to report
        if (!placed_) files_.Remove(created_.path).Ignore();
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    Status Write(std::string_view bytes) { return files_.Write(created_.handle, bytes); }
    Status Flush() { return files_.Flush(created_.handle); }
    Status Close() {
        open_ = false;  // the handle is gone even when closing reports a failure
        return files_.Close(created_.handle);
    }
    Status MoveOver(const std::string& target) {
        const Status status = MoveIntoPlace(files_, created_.path, target);
        placed_ = !status.Failed();
        return status;
    }

private:
    FileSystem& files_;
    TemporaryFile created_;
    bool open_ = true;
    bool placed_ = false;
};

}  // namespace

Status MoveIntoPlace(FileSystem& files, const std::string& from, const std::string& to) {
    if (files.IsReadOnlyFile(to)) return AccessDenied();
    return files.MoveOver(from, to);
}

ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view bytes) {
    StatusOr<TemporaryFile> created = CreateFileBeside(files, path);
    if (created.Failed()) return {ReplaceFailure::CannotCreate, created.GetStatus()};

    PendingFile pending(files, std::move(created).Value());
    if (const Status status = pending.Write(bytes); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = pending.Flush(); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = pending.Close(); status.Failed()) return {ReplaceFailure::ShortWrite, status};
    if (const Status status = pending.MoveOver(path); status.Failed()) {
        return {ReplaceFailure::CannotCreate, status};
    }
    // The new content is in place by now. A folder that cannot be synced only
    // weakens how well the move outlasts a power cut; reporting it as a
    // failure would have the caller repeat a change that has been made.
    files.SyncFolderOf(path).Ignore();
    return {};
}

}  // namespace mzb::platform
