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
// its size.
struct FileAttributes {
    bool readOnly = false;
    std::uint32_t bits = 0;
    std::uint64_t size = 0;
};

// What names one file's hold, the same for every spelling of its path, in
// every code page and by every route to its folder, one element per UTF-16
// unit (per byte on POSIX): the file's own name as the file system keeps it
// (its long name, in the case on the disk; for a file not there yet, the
// name as normalised), the same name folded as the system compares names,
// and its folder in its one form (its final path where the system gives
// one), folded too.
struct HoldName {
    std::u16string name;
    std::u16string folded;
    std::u16string folder;
};

// The operating system as the module needs it, the seam below the portable
// code: files, the machine's turns, the host's executable, the texts of
// failures, a steady clock and a pause. One system call, or very few, per
// primitive, so that a test can make any one of them fail. What is
// the same on every system (the temporary file as the one writer's hold,
// the replace, the read-only rule, waiting out other programs) is built on
// them in portable code. Paths and texts are 8-bit in the system code page
// and never converted. Nothing here reads or writes anything but a disk file.
//
// A failure's kind says what it means to the portable code, whatever the
// call: InUse for a refusal that passes by itself (another program holds
// the file, or is just removing it), AccessDenied and the others for final
// ones. The implementations decide it where the system's code alone does
// not tell.
class System {
public:
    virtual ~System() = default;

    // The host process's own executable (not this module's file).
    virtual std::string ExecutablePath() = 0;
    // The attributes of the file at the path; nothing when no file lies
    // there (a folder does not count).
    virtual std::optional<FileAttributes> AttributesOf(const std::string& path) = 0;
    // The full path in the one form under which the system keeps the file:
    // normalised, in long names, in the case on the disk, through every
    // link to the file itself; for a file not there yet, its folder's form
    // and the name. Every spelling of one file gives the same text. Where
    // the system gives no such form, the normalised full path with the
    // file's name as its folder lists it.
    virtual std::string CanonicalPath(const std::string& path) = 0;
    // What names the hold of the file at its canonical path; fails as
    // every other call fails for a path the system refuses.
    virtual StatusOr<HoldName> HoldNameOf(const std::string& canonicalPath) = 0;
    // The path of the file named `name` in the folder of the file at `path`,
    // as the other calls take paths.
    virtual StatusOr<std::string> PathBeside(const std::string& path, std::u16string_view name) = 0;
    // The whole file, read with others allowed to read it but not to write
    // it; closed again before returning, also on failure. NotADiskFile() for
    // a device.
    virtual StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) = 0;

    // A new, empty file, opened for writing and shared with no one, so that
    // every other process that asks for it while it is open gets InUse. The
    // system lets go of it when the process dies. AlreadyExists when any
    // name is at the path (a file, a folder, a link, whether held or not);
    // a link there is never followed.
    virtual StatusOr<FileHandle> CreateNew(const std::string& path) = 0;
    // What is at the path, opened without following a link and shared with
    // no one: InUse while another process holds it.
    virtual StatusOr<FileHandle> OpenExisting(const std::string& path) = 0;
    // Succeeds when the open file, which was opened at `path`, is a plain
    // file that the module may take over: no link, no second name, no
    // device, not read-only. NameTaken() for a file that is not the
    // module's, AccessDenied for a read-only one.
    virtual Status CheckTakeOver(FileHandle file, const std::string& path) = 0;
    // Succeeds when the open file, which was opened at `path`, is the file
    // of that name and not one that a link there led to (a Unix link, which
    // Wine follows on every open, leads to its target): NameTaken() for
    // another file. Any other failure where the system gives no name for
    // the open file or its folder; a Windows link shows in CheckTakeOver
    // all the same.
    virtual Status CheckReachedDirectly(FileHandle file, const std::string& path) = 0;
    // Whether the system removes the open file when it is closed, or when
    // the process dies first; false again keeps it. Where the system has no
    // such removal, a file of a process that dies stays.
    virtual Status RemoveOnClose(FileHandle file, bool remove) = 0;
    // Writes all the bytes; fails when fewer reach the file.
    virtual Status Write(FileHandle file, std::string_view bytes) = 0;
    // Returns once the bytes written are on the disk.
    virtual Status Flush(FileHandle file) = 0;
    // Gives the open file what the user set on another file (hidden, not
    // content-indexed, …; the permission bits) and marks it changed for
    // backups (the archive attribute), but never read-only.
    virtual Status KeepAttributes(FileHandle file, const FileAttributes& of) = 0;
    // Puts the open file, which lies at `from`, in the place of `to` in one
    // step, replacing a file there, still open: a reader or a crash sees the
    // one or the other, never a mix. InUse while another program has the
    // file at `to` open in a way that keeps the replace out.
    virtual Status MoveOver(FileHandle file, const std::string& from, const std::string& to) = 0;
    // Returns once the finished MoveOver of the open file to `to` is on the
    // disk, so that a power cut cannot bring back the file it replaced.
    virtual Status FlushMove(FileHandle file, const std::string& to) = 0;
    // Releases the handle, also when it reports a failure.
    virtual Status Close(FileHandle file) = 0;

    // The processes of this machine that change one file take turns in the
    // order they ask, so that none waits long while others come back again
    // and again; the hold itself keeps other machines and programs out.
    // Waits at most `milliseconds` for the turn at `key` (InUse when the
    // time ran out); the system ends the turn of a process that dies. Where
    // the system has no such turns, every turn is granted at once.
    virtual StatusOr<FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) = 0;
    virtual void EndTurn(FileHandle turn) = 0;
    // Removes the open file, which lies at `path`, and releases the handle,
    // also when the removal fails.
    virtual Status CloseAndRemove(FileHandle file, const std::string& path) = 0;

    // The file at the path, opened to be read and then changed where it
    // lies: for reading and writing, and shared for reading alone. Another
    // program that only reads the file (a viewer that follows it) may keep
    // it open meanwhile, whatever else it shares; one that has it open for
    // writing, or that lets no one else write it, keeps this out (InUse).
    // While it is open, others may read the file but not write, move or
    // remove it. Refused for what a change in place must not touch: a
    // device (NotADiskFile()), a file with a second name (NameTaken()), a
    // read-only file (AccessDenied).
    virtual StatusOr<FileHandle> OpenInPlace(const std::string& path) = 0;
    // The whole content of a file just opened in place.
    virtual StatusOr<ByteBuffer> ReadAll(FileHandle file) = 0;
    // Writes all the bytes into the open file from `offset` on; fails when
    // fewer reach the file.
    virtual Status WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes) = 0;
    // Cuts the open file to its first `length` bytes; InUse while another
    // program keeps a view of the file mapped into its memory.
    virtual Status CutAt(FileHandle file, std::uint64_t length) = 0;
    // Marks the open file changed for backups (the archive attribute),
    // keeping what the user set on it, as a replace does; nothing where the
    // system has no such mark.
    virtual Status MarkChanged(FileHandle file) = 0;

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
System& OperatingSystem();

// Whether a file lies at the path; a folder does not count.
inline bool FileExists(System& files, const std::string& path) { return files.AttributesOf(path).has_value(); }

// The failure of writing a read-only file, with this system's code for it.
Status AccessDenied();
// The failure of a path that names a device or anything else but a disk
// file, with this system's code for it.
Status NotADiskFile();
// The failure of a name that something else already has: a file there that
// is not the module's to take over.
Status NameTaken();

}  // namespace mzb::platform
