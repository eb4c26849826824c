#pragma once

#include <optional>
#include <string>
#include <utility>
#include <string_view>

#include "platform/file_system.h"
#include "platform/waiting.h"

namespace mzb::platform {

enum class ReplaceFailure {
    None,
    CannotCreate,  // the new file could not be made or put in place
    ShortWrite,    // not all of its bytes reached the disk
};

struct [[nodiscard]] ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::None;
    Status status;  // the failed call's
};

// What a replace does with a file already at the target.
enum class Existing { Replace, Keep };

// A file's temporary file (TemporaryPathFor), held by one operation from its
// first read to its write: since it is shared with no one, every other
// process using the module on the same file waits until it is let go, so
// that changes follow one another and none is lost. A new content is written
// into it and it is moved over the file; otherwise it is removed when let go.
// A process that dies lets go of it too, and leaves at most this one file,
// which the next writer takes over.
class TemporaryFile {
public:
    // Waits within the budget while another process holds it; the failure
    // InUse when the budget is spent. Any other failure means that it cannot
    // be made at all (a missing folder, a folder that takes no new file, a
    // full disk): then no write can succeed either, and an operation may go
    // on without it to fail as it would anyway.
    static StatusOr<TemporaryFile> Take(FileSystem& files, const std::string& target, WaitBudget& budget);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Gives the target exactly `bytes` as its content: written here, flushed
    // to the disk, given the target's attributes and then moved over the
    // target in one step, waiting out another program that holds the
    // target. A read-only target is refused (the system's own move would
    // replace one on some systems and refuse on others); with Existing::Keep
    // a file at the target stays and the failure's kind is AlreadyExists.
    // Afterwards the temporary file is let go, whatever the outcome; on a
    // failure the target is as it was.
    ReplaceResult Replace(const std::string& target, std::string_view bytes, Existing existing, WaitBudget& budget) &&;

private:
    TemporaryFile(FileSystem& files, FileHandle handle, std::string path)
        : files_(&files), handle_(handle), path_(std::move(path)) {}

    ReplaceResult WriteAndMove(const std::string& target, std::string_view bytes, Existing existing,
                               WaitBudget& budget);
    void LetGo();

    FileSystem* files_;  // none once let go
    FileHandle handle_;
    std::string path_;
};

// The same through the target's temporary file, taken for it.
ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& target, std::string_view bytes, Existing existing,
                               WaitBudget& budget);

}  // namespace mzb::platform
