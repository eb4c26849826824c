// POSIX has no share modes. A read takes the file as it stands and cannot
// keep others from writing it meanwhile, and a file that another program
// holds open does not stop a replace (that program keeps the old content
// through its handle). A reader sees the old or the new content whole of a
// file replaced by a complete new one; of a file changed where it lies (an
// end written or cut off) it may see the end in part. Writers of the module
// keep out of each other's way through an flock on the temporary file;
// since an unlink ignores locks, a name is removed only by a process that
// holds its lock and has seen that the name still is the file it locked.
#include "platform/system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "platform/path_text.h"
#include "platform/read_to_end.h"
#include "platform/system_text.h"

namespace mzb::platform {

namespace {

FailureKind KindOf(int error) {
    switch (error) {
    case EEXIST: return FailureKind::AlreadyExists;
    case EWOULDBLOCK: return FailureKind::InUse;
    case EACCES:
    case EPERM: return FailureKind::AccessDenied;
    case ENOENT: return FailureKind::NotFound;
    default: return FailureKind::Other;
    }
}

Status Failure(int error) { return Status::Failure(static_cast<std::uint32_t>(error), KindOf(error)); }

Status ErrnoStatus() { return Failure(errno != 0 ? errno : EIO); }

int DescriptorOf(FileHandle file) { return static_cast<int>(file.value); }

// A descriptor closed on the way out unless it is handed on.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    FileHandle Release() { return FileHandle{std::exchange(descriptor_, -1)}; }

private:
    int descriptor_;
};

// A call that a signal interrupts is made again, a fixed number of times,
// so that a storm of signals cannot hold a step.
constexpr int kMostInterruptions = 64;

template <typename Call>
auto Uninterrupted(Call call) {
    auto result = call();
    for (int tries = 0; tries < kMostInterruptions && result < 0 && errno == EINTR; ++tries) result = call();
    return result;
}

ReadChunk ReadSome(int descriptor, char* data, std::size_t room) {
    const ssize_t got = Uninterrupted([&] { return ::read(descriptor, data, room); });
    if (got < 0) return {ErrnoStatus(), 0};
    return {Status(), static_cast<std::size_t>(got)};
}

// A device, a pipe or a socket opens like a file; the module never reads or
// writes one.
Status RegularFileStatus(int descriptor, struct stat& info) {
    if (::fstat(descriptor, &info) != 0) return ErrnoStatus();
    if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
    if (!S_ISREG(info.st_mode)) return NotADiskFile();
    return Status();
}

char16_t Unit(char byte) { return static_cast<char16_t>(static_cast<unsigned char>(byte)); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::optional<std::string> RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string real(resolved);
    std::free(resolved);
    return real;
}

// glibc has the GNU strerror_r, which returns the text; others fill the buffer.
[[maybe_unused]] const char* ErrorTextOf(int result, const char* buffer) { return result == 0 ? buffer : ""; }
[[maybe_unused]] const char* ErrorTextOf(const char* result, const char*) { return result; }

class PosixSystem final : public System {
public:
    std::string ExecutablePath() override {
        // No path the system gives is longer than PATH_MAX (4096).
        for (std::size_t room = 256; room <= 65536; room *= 2) {
            std::string path(room, '\0');
            const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
            if (length < 0) return std::string();
            if (static_cast<std::size_t>(length) < path.size()) {
                path.resize(static_cast<std::size_t>(length));
                return path;
            }
        }
        return std::string();
    }

    // rename ignores the target's permissions; the module refuses a
    // read-only file itself.
    std::optional<FileAttributes> AttributesOf(const std::string& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return FileAttributes{(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0,
                              static_cast<std::uint32_t>(info.st_mode & 07777),
                              static_cast<std::uint64_t>(info.st_size)};
    }

    std::string CanonicalPath(const std::string& path) override {
        if (const std::optional<std::string> real = RealPath(path)) return *real;
        const std::string full = FullPath(path);
        const std::size_t slash = full.find_last_of('/');
        if (slash == std::string::npos) return full;
        const std::optional<std::string> folder = RealPath(slash == 0 ? "/" : full.substr(0, slash));
        if (!folder) return full;
        return (*folder == "/" ? "" : *folder) + full.substr(slash);
    }

    // Names are bytes, compared as they are; the canonical path is real.
    StatusOr<HoldName> HoldNameOf(const std::string& canonicalPath) override {
        const std::string_view folder = FolderOf(canonicalPath, "/");
        HoldName hold;
        for (const char c : std::string_view(canonicalPath).substr(folder.size())) hold.name += Unit(c);
        for (const char c : folder) hold.folder += Unit(c);
        hold.folded = hold.name;
        return hold;
    }

    StatusOr<std::string> PathBeside(const std::string& path, std::u16string_view name) override {
        std::string beside(FolderOf(path, "/"));
        for (const char16_t unit : name) beside += static_cast<char>(unit);
        return beside;
    }

    // Opened without waiting, so that a fifo or a terminal cannot block the
    // open before it is refused.
    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!file.IsOpen()) return ErrnoStatus();
        struct stat info {};
        if (const Status status = RegularFileStatus(file.Get(), info); status.Failed()) return status;
        ByteBuffer bytes;
        const Status status = ReadToEnd(static_cast<std::uint64_t>(info.st_size), bytes,
                                        [&](char* data, std::size_t room) { return ReadSome(file.Get(), data, room); });
        if (status.Failed()) return status;
        return bytes;
    }

    // Another process that opened the new file in the instant before the
    // lock and locked it first has taken it for a leftover: it is theirs.
    StatusOr<FileHandle> CreateNew(const std::string& path) override {
        Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.IsOpen()) return ErrnoStatus();
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return ErrnoStatus();
        return file.Release();
    }

    // A symbolic link refuses the open (ELOOP); a fifo opens at once.
    StatusOr<FileHandle> OpenExisting(const std::string& path) override {
        Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.IsOpen()) return ErrnoStatus();
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return ErrnoStatus();
        return file.Release();
    }

    // A file that its holder moved away or removed while this process
    // waited for its lock no longer is the file at the path: NotFound, so
    // that the caller looks again.
    Status CheckTakeOver(FileHandle file, const std::string& path) override {
        struct stat held {};
        if (::fstat(DescriptorOf(file), &held) != 0) return ErrnoStatus();
        if (!S_ISREG(held.st_mode) || held.st_nlink != 1) return NameTaken();
        if ((held.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return AccessDenied();
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !SameFile(held, named)) return Failure(ENOENT);
        return Status();
    }

    // Opened without following a link, and held to the name by CheckTakeOver.
    Status CheckReachedDirectly(FileHandle /*file*/, const std::string& /*path*/) override { return Status(); }

    // No such removal: a file of a process that dies stays.
    Status RemoveOnClose(FileHandle /*file*/, bool /*remove*/) override { return Status(); }

    Status Write(FileHandle file, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written =
                Uninterrupted([&] { return ::write(DescriptorOf(file), bytes.data(), bytes.size()); });
            if (written < 0) return ErrnoStatus();
            if (written == 0) return Failure(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return Status();
    }

    Status Flush(FileHandle file) override { return ::fsync(DescriptorOf(file)) == 0 ? Status() : ErrnoStatus(); }

    Status KeepAttributes(FileHandle file, const FileAttributes& of) override {
        struct stat info {};
        if (::fstat(DescriptorOf(file), &info) != 0) return ErrnoStatus();
        if ((info.st_mode & 07777) == of.bits) return Status();
        return ::fchmod(DescriptorOf(file), static_cast<mode_t>(of.bits)) == 0 ? Status() : ErrnoStatus();
    }

    // Renamed while still open and locked: a process that waits for the lock
    // finds the file gone from the path.
    Status MoveOver(FileHandle /*file*/, const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? Status() : ErrnoStatus();
    }

    // The rename lives in the folder.
    Status FlushMove(FileHandle /*file*/, const std::string& to) override {
        std::string folder(FolderOf(to, "/"));
        if (folder.empty()) folder = ".";
        const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) return ErrnoStatus();
        return Status();
    }

    // No turns: every process waits for the hold as other machines' do.
    StatusOr<FileHandle> WaitForTurn(const std::string& /*key*/, std::uint32_t /*milliseconds*/) override {
        return FileHandle{};
    }
    void EndTurn(FileHandle /*turn*/) override {}

    // Linux releases the descriptor even when close is interrupted.
    Status Close(FileHandle file) override {
        return ::close(DescriptorOf(file)) == 0 || errno == EINTR ? Status() : ErrnoStatus();
    }

    // Removed while still locked, so that no one takes the file being removed.
    Status CloseAndRemove(FileHandle file, const std::string& path) override {
        const Status removed = ::unlink(path.c_str()) == 0 ? Status() : ErrnoStatus();
        ::close(DescriptorOf(file));
        return removed;
    }

    // Opened without waiting, as a read is. Other processes are kept out by
    // the module's hold alone.
    StatusOr<FileHandle> OpenInPlace(const std::string& path) override {
        Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
        if (!file.IsOpen()) return ErrnoStatus();
        struct stat info {};
        if (const Status status = RegularFileStatus(file.Get(), info); status.Failed()) return status;
        if (info.st_nlink != 1) return NameTaken();
        // Its root user may write a file without write permission.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return AccessDenied();
        return file.Release();
    }

    StatusOr<ByteBuffer> ReadAll(FileHandle file) override {
        struct stat info {};
        if (::fstat(DescriptorOf(file), &info) != 0) return ErrnoStatus();
        ByteBuffer bytes;
        const Status status =
            ReadToEnd(static_cast<std::uint64_t>(info.st_size), bytes,
                      [&](char* data, std::size_t room) { return ReadSome(DescriptorOf(file), data, room); });
        if (status.Failed()) return status;
        return bytes;
    }

    Status WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = Uninterrupted(
                [&] { return ::pwrite(DescriptorOf(file), bytes.data(), bytes.size(), static_cast<off_t>(offset)); });
            if (written < 0) return ErrnoStatus();
            if (written == 0) return Failure(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
            offset += static_cast<std::uint64_t>(written);
        }
        return Status();
    }

    Status CutAt(FileHandle file, std::uint64_t length) override {
        const int cut = Uninterrupted([&] { return ::ftruncate(DescriptorOf(file), static_cast<off_t>(length)); });
        return cut == 0 ? Status() : ErrnoStatus();
    }

    // No such mark.
    Status MarkChanged(FileHandle /*file*/) override { return Status(); }

    std::string FullPath(const std::string& path) override {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        return error ? path : absolute.lexically_normal().string();
    }

    std::string ErrorText(Status failure) override {
        char buffer[256] = {};
        const auto result = strerror_r(static_cast<int>(failure.SystemCode()), buffer, sizeof buffer);
        return TrimSystemText(ErrorTextOf(result, buffer));
    }

    std::uint64_t MonotonicMilliseconds() override {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
    }

    void Sleep(std::uint32_t milliseconds) override {
        timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
        Uninterrupted([&] { return ::nanosleep(&pause, &pause); });
    }
};

}  // namespace

System& OperatingSystem() {
    static PosixSystem files;
    return files;
}

Status AccessDenied() { return Failure(EACCES); }

Status NotADiskFile() { return Failure(ENODEV); }

Status NameTaken() { return Status::Failure(EEXIST, FailureKind::NameTaken); }

}  // namespace mzb::platform
