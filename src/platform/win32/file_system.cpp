#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "platform/read_to_end.h"
#include "platform/system_text.h"

namespace mzb::platform {

namespace {

constexpr std::string_view kSeparators = "\\/:";
constexpr DWORD kLongestModulePath = 32768;
constexpr DWORD kLargestTransfer = 1u << 30;

FailureKind KindOf(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? FailureKind::AlreadyExists
                                                                       : FailureKind::Other;
}

Status LastErrorStatus() {
    DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_GEN_FAILURE;
    return Status::Failure(error, KindOf(error));
}

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }

// A handle closed on the way out.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle() {
        if (IsOpen()) CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

DWORD TransferSize(std::size_t remaining) {
    return static_cast<DWORD>(std::min<std::size_t>(remaining, kLargestTransfer));
}

ReadChunk ReadSome(HANDLE file, char* data, std::size_t room) {
    DWORD got = 0;
    if (!ReadFile(file, data, TransferSize(room), &got, nullptr)) return {LastErrorStatus(), 0};
    return {Status(), got};
}

class Win32FileSystem final : public FileSystem {
public:
    std::string_view PathSeparators() const override { return kSeparators; }

    // The process's module: the host program, not this DLL.
    std::string ExecutablePath() override {
        std::string path(MAX_PATH, '\0');
        for (;;) {
            const DWORD size = static_cast<DWORD>(path.size());
            const DWORD length = GetModuleFileNameA(nullptr, path.data(), size);
            if (length < size || size >= kLongestModulePath) {
                path.resize(std::min(length, size));
                return path;
            }
            path.resize(path.size() * 2);
        }
    }

    bool FileExists(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    // Windows refuses to move over a read-only file and Wine does not; the
    // module refuses such a file itself.
    bool IsReadOnlyFile(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
               (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    }

    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        const ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER size{};
        if (!file.IsOpen() || !GetFileSizeEx(file.Get(), &size)) return LastErrorStatus();
        ByteBuffer bytes;
        const Status status = ReadToEnd(static_cast<std::uint64_t>(size.QuadPart), bytes,
                                        [&](char* data, std::size_t room) { return ReadSome(file.Get(), data, room); });
        if (status.Failed()) return status;
        return bytes;
    }

    StatusOr<FileHandle> CreateNew(const std::string& path) override {
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return LastErrorStatus();
        return FileHandle{reinterpret_cast<std::intptr_t>(file)};
    }

    Status Write(FileHandle file, std::string_view bytes) override {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(HandleOf(file), bytes.data(), TransferSize(bytes.size()), &written, nullptr)) {
                return LastErrorStatus();
            }
            if (written == 0) return Status::Failure(ERROR_DISK_FULL);
            bytes.remove_prefix(written);
        }
        return Status();
    }

    Status Flush(FileHandle file) override { return FlushFileBuffers(HandleOf(file)) ? Status() : LastErrorStatus(); }

    Status Close(FileHandle file) override { return CloseHandle(HandleOf(file)) ? Status() : LastErrorStatus(); }

    Status MoveOver(const std::string& from, const std::string& to) override {
        return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? Status()
                   : LastErrorStatus();
    }

    Status Remove(const std::string& path) override { return DeleteFileA(path.c_str()) ? Status() : LastErrorStatus(); }

    // MOVEFILE_WRITE_THROUGH has made the move itself durable already.
    Status SyncFolderOf(const std::string& /*path*/) override { return Status(); }

    std::string FullPath(const std::string& path) override {
        const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
        if (needed == 0) return path;
        std::string full(needed, '\0');
        const DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
        if (length == 0 || length >= needed) return path;
        full.resize(length);
        return full;
    }

    std::string ErrorText(Status failure) override {
        char buffer[1024] = {};
        const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                            failure.SystemCode(), 0, buffer, sizeof buffer, nullptr);
        return TrimSystemText(std::string_view(buffer, length));
    }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static Win32FileSystem files;
    return files;
}

Status AccessDenied() { return Status::Failure(ERROR_ACCESS_DENIED); }

}  // namespace mzb::platform
