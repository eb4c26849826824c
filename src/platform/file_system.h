#pragma once

#include <cstdint>
#include <optional>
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

// What the system tells of a file: whether it must not be written, and what
// the user set on it (the attributes on Win32, the permission bits on POSIX).
struct FileAttributes {
    bool readOnly = false;
    std::uint32_t bits = 0;
};

// The operating system as the module needs it: one system call, or very
// few, per primitive, so that a test can make any one of them fail. What is
// the same on every system (the lock, the temporary file, the replace, the
// read-only rule, waiting out other programs) is built on them in portable
// code. Paths and texts are 8-bit in the system code page and never
// converted. Nothing here reads or writes anything but a disk file.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The host process's own executable (not this module's file).
    virtual std::string ExecutablePath() = 0;
    // The attributes of the file at the path; nothing when no file lies
    // there (a folder does not count).
    virtual std::optional<FileAttributes> AttributesOf(const std::string& path) = 0;
    // The whole file, read with others allowed to read it but not to write
    // it; closed again before returning, also on failure. NotADiskFile() for
    // a device.
    virtual StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) = 0;

    // The lock of a file, at a path of its own: opened or created, shared
    // with no one (InUse while another process holds it), and let go by the
    // system when the process ends. A lock file left at the path does not
    // keep anyone out.
    virtual StatusOr<FileHandle> OpenLock(const std::string& path) = 0;
    // Lets go of the lock and removes its file.
    virtual void ReleaseLock(FileHandle lock, const std::string& path) = 0;

    // A file for writing, shared with no one: created, or emptied when one is
    // left at the path.
    virtual StatusOr<FileHandle> CreateTemporary(const std::string& path) = 0;
    // Writes all the bytes; fails when fewer reach the file.
    virtual Status Write(FileHandle file, std::string_view bytes) = 0;
    // Returns once the bytes written are on the disk.
    virtual Status Flush(FileHandle file) = 0;
    // Releases the handle, also when it reports a failure.
    virtual Status Close(FileHandle file) = 0;
    // Gives the open file what the user set on another file (hidden, not
    // content-indexed, …; the permission bits), but not read-only.
    virtual Status KeepAttributes(FileHandle file, const FileAttributes& of) = 0;
    // Puts the file `from` in the place of `to` in one step: a reader or a
    // crash sees the one or the other, never a mix. Replaces a file at `to`,
    // or, with `replace` false, fails as AlreadyExists when one is there.
    virtual Status MoveOver(const std::string& from, const std::string& to, bool replace) = 0;
    virtual Status Remove(const std::string& path) = 0;
    // Makes a finished MoveOver into the folder of `path` outlast a crash.
    virtual Status SyncFolderOf(const std::string& path) = 0;

    // For messages: the path as the system expands it (absolute,
    // normalised), and the system's text for a failure, with trailing spaces,
    // control characters and periods cut off.
    virtual std::string FullPath(const std::string& path) = 0;
    virtual std::string ErrorText(Status failure) = 0;

    // For waiting out another program: a steady clock and a pause.
    virtual std::uint64_t MonotonicMilliseconds() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The implementation of this build's operating system.
FileSystem& SystemFileSystem();

// Whether a file lies at the path; a folder does not count.
inline bool FileExists(FileSystem& files, const std::string& path) { return files.AttributesOf(path).has_value(); }

// The failure of writing a read-only file, with this system's code for it.
Status AccessDenied();
// The failure of a path that names a device or anything else but a disk
// file, with this system's code for it.
Status NotADiskFile();

}  // namespace mzb::platform
