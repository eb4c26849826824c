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

// What the system tells of a file: whether it must not be written, what the
// user set on it (the attributes on Win32, the permission bits on POSIX), and
// what changes with every new content put in its place.
struct FileAttributes {
    bool readOnly = false;
    std::uint32_t bits = 0;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;  // the last write, in the system's own units
    std::uint64_t identity = 0;  // the file's number on POSIX; 0 on Win32

    bool SameContentAs(const FileAttributes& other) const {
        return size == other.size && modified == other.modified && identity == other.identity;
    }
};

// The operating system as the module needs it: one system call, or very
// few, per primitive, so that a test can make any one of them fail. What is
// the same on every system (the temporary file as the one writer's hold,
// the replace, the read-only rule, waiting out other programs) is built on
// them in portable code. Paths and texts are 8-bit in the system code page
// and never converted. Nothing here reads or writes anything but a disk file.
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

    // The temporary file of a file: opened or created for writing, emptied,
    // and shared with no one, so that every other process that asks for it
    // while it is held gets InUse. The system lets go of it when the process
    // dies; a file left at the path keeps no one out.
    virtual StatusOr<FileHandle> OpenTemporary(const std::string& path) = 0;
    // Writes all the bytes; fails when fewer reach the file.
    virtual Status Write(FileHandle file, std::string_view bytes) = 0;
    // Returns once the bytes written are on the disk.
    virtual Status Flush(FileHandle file) = 0;
    // Gives the open file what the user set on another file (hidden, not
    // content-indexed, …; the permission bits), but not read-only.
    virtual Status KeepAttributes(FileHandle file, const FileAttributes& of) = 0;
    // Puts the open file, which lies at `from`, in the place of `to` in one
    // step, still open: a reader or a crash sees the one or the other, never
    // a mix. Replaces a file at `to`, or, with `replace` false, fails as
    // AlreadyExists when one is there.
    virtual Status MoveOver(FileHandle file, const std::string& from, const std::string& to, bool replace) = 0;
    // Releases the handle, also when it reports a failure.
    virtual Status Close(FileHandle file) = 0;
    // Removes the open file, which lies at `path`, and releases the handle.
    virtual void CloseAndRemove(FileHandle file, const std::string& path) = 0;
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
