#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "platform/read_to_end.h"
#include "platform/system_text.h"
#include "platform/temporary_name.h"

namespace mzb::platform {

namespace {

constexpr std::string_view kSeparators = "\\/:";
constexpr std::uint32_t kCreateAttempts = 16;
constexpr DWORD kLongestModulePath = 32768;
constexpr DWORD kLargestTransfer = 1u << 30;

Status LastErrorStatus() {
    const DWORD error = GetLastError();
    return Status::Failure(error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE);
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

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

class Win32FileSystem final : public FileSystem {
public:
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

    FileBytes ReadWholeFile(const std::string& path) override {
        FileBytes read;
        const ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER size{};
        if (!file.IsOpen() || !GetFileSizeEx(file.Get(), &size)) {
            read.status = LastErrorStatus();
        } else {
            read.status = ReadToEnd(static_cast<std::uint64_t>(size.QuadPart), read.bytes,
                                    [&](char* data, std::size_t room) { return ReadSome(file.Get(), data, room); });
        }
        return read;
    }

    NewFile CreateFileBeside(const std::string& target) override {
        NewFile created;
        // Names in a row from a random start: one left behind by a crash is
        // stepped over.
        const std::uint32_t first = TemporaryNumber();
        for (std::uint32_t attempt = 0; attempt < kCreateAttempts; ++attempt) {
            created.path = TemporaryNameBeside(target, kSeparators, first + attempt);
            const HANDLE file = CreateFileA(created.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                created.status = Status();
                created.handle.value = reinterpret_cast<std::intptr_t>(file);
                return created;
            }
            created.status = LastErrorStatus();
            const DWORD error = created.status.SystemCode();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
        }
        return created;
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

    // Windows refuses to move over a read-only file; Wine does not, so the
    // attribute is tested here to keep one behaviour.
    Status MoveOver(const std::string& from, const std::string& to) override {
        if (IsReadOnlyFile(to)) return Status::Failure(ERROR_ACCESS_DENIED);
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

}  // namespace mzb::platform
