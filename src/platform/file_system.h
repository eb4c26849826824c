#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"

namespace mzb::platform {

// How a call of the seam went: success, or the system's own code for its
// error (errno on POSIX, GetLastError() on Win32). The code travels with the
// failure because the calls that clean up after it overwrite the thread's
// last error.
class Status {
public:
    Status() = default;  // success
    // A code of 0 would read as success, so the implementations never pass one.
    static Status Failure(std::uint32_t systemCode) { return Status(systemCode); }

    bool Failed() const { return code_ != 0; }
    std::uint32_t SystemCode() const { return code_; }

private:
    explicit Status(std::uint32_t code) : code_(code) {}
    std::uint32_t code_ = 0;
};

// A file opened by the seam; only the implementation that opened it knows
// what the value stands for.
struct FileHandle {
    std::intptr_t value = -1;
};

struct FileBytes {
    Status status;
    ByteBuffer bytes;  // the whole file when the read succeeded
};

struct NewFile {
    Status status;
    FileHandle handle;  // open for writing when creating succeeded
    std::string path;
};

// The operating system as the module needs it. Paths and texts are 8-bit in
// the system code page and never converted.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The host process's own executable (not this module's file).
    virtual std::string ExecutablePath() = 0;
    // Whether a file lies at the path; a folder does not count.
    virtual bool FileExists(const std::string& path) = 0;
    // The whole file, read with others allowed to read it but not to write
    // it; closed again before returning, also on failure.
    virtual FileBytes ReadWholeFile(const std::string& path) = 0;

    // The primitives of ReplaceWholeFile (atomic_replace.h), one system call
    // each, so that a test can make any one of them fail.
    //
    // A new empty file for writing under a name of its own in the folder of
    // `target`; never an existing file.
    virtual NewFile CreateFileBeside(const std::string& target) = 0;
    // Writes all the bytes; fails when fewer reach the file.
    virtual Status Write(FileHandle file, std::string_view bytes) = 0;
    // Returns once the bytes written are on the disk.
    virtual Status Flush(FileHandle file) = 0;
    // Releases the handle, also when it reports a failure.
    virtual Status Close(FileHandle file) = 0;
    // Puts the file `from` in the place of `to` in one step, replacing a file
    // there: a reader or a crash sees the one or the other, never a mix.
    virtual Status MoveOver(const std::string& from, const std::string& to) = 0;
    virtual Status Remove(const std::string& path) = 0;
    // Makes a finished MoveOver into the folder of `path` outlast a crash.
    virtual Status SyncFolderOf(const std::string& path) = 0;

    // For messages: the path as the system expands it (absolute,
    // normalised), and the system's text for a failure, with trailing spaces,
    // control characters and periods cut off.
    virtual std::string FullPath(const std::string& path) = 0;
    virtual std::string ErrorText(Status failure) = 0;
};

// The implementation of this build's operating system.
FileSystem& SystemFileSystem();

}  // namespace mzb::platform
