#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"
#include "platform/status.h"

namespace mzb::platform {

// A file opened by the seam; only the implementation that opened it knows
// what the value stands for.
struct FileHandle {
    std::intptr_t value = -1;
};

// The operating system as the module needs it: one system call per
// primitive, so that a test can make any one of them fail. What is the same
// on every system (the temporary file, the replace, the read-only rule) is
// built on them in portable code. Paths and texts are 8-bit in the system
// code page and never converted.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The characters that end a folder in a path, for names beside a file.
    virtual std::string_view PathSeparators() const = 0;

    // The host process's own executable (not this module's file).
    virtual std::string ExecutablePath() = 0;
    // Whether a file lies at the path; a folder does not count.
    virtual bool FileExists(const std::string& path) = 0;
    // Whether a file lies at the path that must not be written.
    virtual bool IsReadOnlyFile(const std::string& path) = 0;
    // The whole file, read with others allowed to read it but not to write
    // it; closed again before returning, also on failure.
    virtual StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) = 0;

    // A new empty file for writing, never an existing one: a file already at
    // the path is a failure of kind AlreadyExists.
    virtual StatusOr<FileHandle> CreateNew(const std::string& path) = 0;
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

// The failure of writing a read-only file, with this system's code for it.
Status AccessDenied();

}  // namespace mzb::platform
