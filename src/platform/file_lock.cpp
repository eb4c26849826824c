#include "platform/file_lock.h"

#include <utility>

#include "platform/path_text.h"

namespace mzb::platform {

StatusOr<std::optional<FileLock>> FileLock::Acquire(FileSystem& files, const std::string& target, WaitBudget& budget) {
    std::string path = LockPathFor(target);
    // Access denied is waited out too: a lock file that its last holder is
    // just removing refuses a new opener for a moment.
    const StatusOr<FileHandle> opened = Retrying(
        budget, [&] { return files.OpenLock(path); },
        [](Status failure) {
            return failure.Kind() == FailureKind::InUse || failure.Kind() == FailureKind::AccessDenied;
        });
    if (!opened.Failed()) return std::optional<FileLock>(FileLock(files, opened.Value(), std::move(path)));
    if (opened.GetStatus().Kind() == FailureKind::InUse) return opened.GetStatus();
    return std::optional<FileLock>();
}

FileLock::FileLock(FileLock&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_), path_(std::move(other.path_)) {}

FileLock::~FileLock() {
    if (files_ != nullptr) files_->ReleaseLock(handle_, path_);
}

}  // namespace mzb::platform
