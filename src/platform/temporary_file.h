#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/system.h"
#include "platform/waiting.h"

namespace mzb::platform {

// A file's temporary file (HoldNames), held by one operation from
// before its first read to its last write: since it is shared with no one,
// every other process using the module on the same file waits until it is
// let go, so that changes follow one another and none is lost. The new
// content is written into it and it is moved over the file; otherwise it is
// removed when let go. A process that dies lets go of it too, and leaves at
// most this one file, which the next writer removes and makes anew. Its name
// is the module's alone: a link, a second name of another file or anything
// but a plain file found there is never followed, emptied, moved or
// removed.
class TemporaryFile {
public:
    // `path` is the file's temporary path (HoldNames), the same for every
    // spelling of the file, so that all take the same hold. Waits within
    // the budget while another process holds it; on failure the status
    // tells why:
    // - InUse: held elsewhere longer than the budget;
    // - NameTaken: something at its name is not to be taken over (a link,
    //   a second name, a folder, a fifo, a read-only file), with the
    //   system's code for why; or a leftover there came back after its
    //   removal until the budget was spent;
    // - any other kind: no file can be made there at all (a missing folder,
    //   a folder that takes no new file, a full disk). No write can succeed
    //   then either, and an operation may go on without it to fail as it
    //   would anyway.
    static StatusOr<TemporaryFile> Take(System& files, std::string path, WaitBudget& budget);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::string& Path() const { return path_; }

    // Gives the target exactly `bytes` as its content: written here, flushed
    // to the disk, given the target's attributes and then moved over the
    // target in one step, waiting out another program that holds the
    // target; the move itself is on the disk before this returns. A
    // read-only target is refused (the system's own move would replace one
    // on some systems and refuse on others). Afterwards the temporary file
    // is let go, whatever the outcome; on a failure the target is as it was
    // and the status is of kind WriteFailed when not all the bytes reached
    // the disk.
    Status Replace(const std::string& target, std::string_view bytes, WaitBudget& budget) &&;

private:
    TemporaryFile(System& files, FileHandle handle, std::string path)
        : files_(&files), handle_(handle), path_(std::move(path)) {}

    Status WriteAndMove(const std::string& target, std::string_view bytes, WaitBudget& budget);
    void LetGo();

    System* files_;  // none once let go
    FileHandle handle_;
    std::string path_;
};

// What is at a name where a new file of the module's cannot be made: removed
// when it is a plain file that a process which died left there (the link, the
// second name or whatever else may stand there never is); InUse while
// another process holds it; NotFound when it was gone before it could be
// opened; NameTaken when it is not the module's.
Status RemoveLeftover(System& files, const std::string& path);

// A new file under a name that no one else has, which counts only once it is
// whole: until it is filled, the system removes it when it is closed, or
// when the process dies first (where the system can); a NewFile that is not
// closed after filling is removed too.
class NewFile {
public:
    // AlreadyExists (or InUse, for a name being removed) when the name is taken.
    static StatusOr<NewFile> Create(System& files, std::string path);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    const std::string& Path() const { return path_; }

    // Writes and flushes the bytes, then keeps the file whatever happens to
    // the process; of kind WriteFailed when not all of them reached the disk.
    Status Fill(std::string_view bytes);
    // Closes a filled file, which stays.
    void Close();

private:
    NewFile(System& files, FileHandle handle, std::string path)
        : files_(&files), handle_(handle), path_(std::move(path)) {}

    System* files_;  // none once closed
    FileHandle handle_;
    std::string path_;
};

}  // namespace mzb::platform
