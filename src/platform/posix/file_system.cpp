// POSIX has no share modes. A read takes the file as it stands and cannot
// keep others from writing it meanwhile, and a file that another program
// holds open does not stop a replace (that program keeps the old content
// through its handle). Since the module never writes a line file in place but
// moves a complete new file over it, a reader still sees the old or the new
// content whole.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/read_to_end.h"
#include "platform/system_text.h"
#include "platform/path_text.h"

namespace mzb::platform {

namespace {

constexpr std::string_view kSeparators = "/";

FailureKind KindOf(int error) { return error == EEXIST ? FailureKind::AlreadyExists : FailureKind::Other; }

Status ErrnoStatus() {
    const int error = errno != 0 ? errno : EIO;
    return Status::Failure(static_cast<std::uint32_t>(error), KindOf(error));
}

int DescriptorOf(FileHandle file) { return static_cast<int>(file.value); }

// A descriptor closed on the way out.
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

private:
    int descriptor_;
};

// One read, tried again when a signal interrupts it.
ReadChunk ReadSome(int descriptor, char* data, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(descriptor, data, room);
        if (got >= 0) return {Status(), static_cast<std::size_t>(got)};
        if (errno != EINTR) return {ErrnoStatus(), 0};
    }
}

// glibc has the GNU strerror_r, which returns the text; others fill the buffer.
[[maybe_unused]] const char* ErrorTextOf(int result, const char* buffer) { return result == 0 ? buffer : ""; }
[[maybe_unused]] const char* ErrorTextOf(const char* result, const char*) { return result; }

class PosixFileSystem final : public FileSystem {
public:
    std::string_view PathSeparators() const override { return kSeparators; }

    std::string ExecutablePath() override {
        std::string path(256, '\0');
        for (;;) {
            const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
            if (length < 0) return std::string();
            if (static_cast<std::size_t>(length) < path.size()) {
                path.resize(static_cast<std::size_t>(length));
                return path;
            }
            path.resize(path.size() * 2);
        }
    }

    bool FileExists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    }

    // rename ignores the target's permissions; the module refuses such a file itself.
    bool IsReadOnlyFile(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
               (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }

    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0) return ErrnoStatus();
        if (S_ISDIR(info.st_mode)) return Status::Failure(EISDIR);
        ByteBuffer bytes;
        const Status status = ReadToEnd(static_cast<std::uint64_t>(info.st_size), bytes,
                                        [&](char* data, std::size_t room) { return ReadSome(file.Get(), data, room); });
        if (status.Failed()) return status;
        return bytes;
    }

    StatusOr<FileHandle> CreateNew(const std::string& path) override {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) return ErrnoStatus();
        return FileHandle{descriptor};
    }

    Status Write(FileHandle file, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(DescriptorOf(file), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return ErrnoStatus();
            if (written == 0) return Status::Failure(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return Status();
    }

    Status Flush(FileHandle file) override { return ::fsync(DescriptorOf(file)) == 0 ? Status() : ErrnoStatus(); }

    // Linux releases the descriptor even when close is interrupted.
    Status Close(FileHandle file) override {
        return ::close(DescriptorOf(file)) == 0 || errno == EINTR ? Status() : ErrnoStatus();
    }

    Status MoveOver(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? Status() : ErrnoStatus();
    }

    Status Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? Status() : ErrnoStatus(); }

    Status SyncFolderOf(const std::string& path) override {
        std::string folder(FolderOf(path, kSeparators));
        if (folder.empty()) folder = ".";
        const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) return ErrnoStatus();
        return Status();
    }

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
};

}  // namespace

FileSystem& SystemFileSystem() {
    static PosixFileSystem files;
    return files;
}

Status AccessDenied() { return Status::Failure(EACCES); }

}  // namespace mzb::platform
