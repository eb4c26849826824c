#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/waiting.h"

namespace mzb::platform {

// One writer at a time for a file, across processes: held from the first
// read of an operation to its last write, and let go by the system when the
// process dies.
class FileLock {
public:
    // Waits within the budget while another process holds the lock. Nothing
    // when the lock file cannot be made at all (a missing folder, a folder
    // that takes no new file): then no write can succeed either, and the
    // operation goes on to fail as it would without the lock. The failure
    // InUse when the budget is spent.
    static StatusOr<std::optional<FileLock>> Acquire(FileSystem& files, const std::string& target, WaitBudget& budget);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    FileLock(FileSystem& files, FileHandle handle, std::string path)
        : files_(&files), handle_(handle), path_(std::move(path)) {}

    FileSystem* files_;
    FileHandle handle_;
    std::string path_;
};

}  // namespace mzb::platform
