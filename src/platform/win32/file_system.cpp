#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/read_to_end.h"
#include "platform/system_text.h"

namespace mzb::platform {

namespace {

constexpr DWORD kLongestModulePath = 32768;
constexpr DWORD kLargestTransfer = 1u << 30;
// What the user may set on a file and a rewrite keeps; read-only files are
// never rewritten.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                  FILE_ATTRIBUTE_TEMPORARY;
// What a new file has anyway.
constexpr DWORD kNewFileAttributes = FILE_ATTRIBUTE_ARCHIVE;

FailureKind KindOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return FailureKind::AlreadyExists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FailureKind::InUse;
    case ERROR_ACCESS_DENIED: return FailureKind::AccessDenied;
    default: return FailureKind::Other;
    }
}

Status LastErrorStatus() {
    DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_GEN_FAILURE;
    return Status::Failure(error, KindOf(error));
}

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }
FileHandle HandleFor(HANDLE handle) { return FileHandle{reinterpret_cast<std::intptr_t>(handle)}; }

// A handle closed on the way out unless it is handed on.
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

// A device (a serial port, the console, NUL) opens like a file; the module
// never reads or writes one.
bool IsDiskFile(HANDLE handle) { return GetFileType(handle) == FILE_TYPE_DISK; }

DWORD TransferSize(std::size_t remaining) {
    return static_cast<DWORD>(std::min<std::size_t>(remaining, kLargestTransfer));
}

ReadChunk ReadSome(HANDLE file, char* data, std::size_t room) {
    DWORD got = 0;
    if (!ReadFile(file, data, TransferSize(room), &got, nullptr)) return {LastErrorStatus(), 0};
    return {Status(), got};
}

// The path in the form the system's rename through a handle takes: full,
// in UTF-16 as the file functions' own code page gives it, and with the
// object manager's prefix.
StatusOr<std::wstring> NtPathOf(const std::string& path) {
    const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    const int length = MultiByteToWideChar(codePage, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return LastErrorStatus();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, 0, path.c_str(), -1, wide.data(), length) <= 0) return LastErrorStatus();
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return LastErrorStatus();
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return LastErrorStatus();
    full.resize(written);
    if (full.compare(0, 4, L"\\\\?\\") == 0) return L"\\??\\" + full.substr(4);
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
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

    // Windows refuses to move over a read-only file and Wine does not; the
    // module refuses such a file itself.
    std::optional<FileAttributes> AttributesOf(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::nullopt;
        }
        FileAttributes attributes;
        attributes.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        attributes.bits = data.dwFileAttributes;
        attributes.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
        attributes.modified =
            (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
        return attributes;
    }

    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        const ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) return LastErrorStatus();
        if (!IsDiskFile(file.Get())) return NotADiskFile();
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.Get(), &size)) return LastErrorStatus();
        ByteBuffer bytes;
        const Status status = ReadToEnd(static_cast<std::uint64_t>(size.QuadPart), bytes,
                                        [&](char* data, std::size_t room) { return ReadSome(file.Get(), data, room); });
        if (status.Failed()) return status;
        return bytes;
    }

    // Shared with no one until it is moved into place or removed; the
    // system closes it for a process that dies. Its name, "~" and a file
    // name, is never a device's. A file left by a crash is emptied and
    // given the attributes of a new file again, since it may already carry
    // those of another line file.
    StatusOr<FileHandle> OpenTemporary(const std::string& path) override {
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return LastErrorStatus();
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            FILE_BASIC_INFO info{};  // times of zero stay as they are
            info.FileAttributes = kNewFileAttributes;
            if (!SetEndOfFile(file) || !SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info)) {
                const Status failure = LastErrorStatus();
                CloseHandle(file);
                return failure;
            }
        }
        return HandleFor(file);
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

    Status KeepAttributes(FileHandle file, const FileAttributes& of) override {
        const DWORD kept = of.bits & kKeptAttributes;
        if (kept == kNewFileAttributes) return Status();
        FILE_BASIC_INFO info{};  // times of zero stay as they are
        info.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
        return SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &info, sizeof info) ? Status()
                                                                                             : LastErrorStatus();
    }

    // Through the handle, which stays open and shared with no one: no other
    // writer can take the file between the write and the move.
    Status MoveOver(FileHandle file, const std::string& /*from*/, const std::string& to, bool replace) override {
        const StatusOr<std::wstring> name = NtPathOf(to);
        if (name.Failed()) return name.GetStatus();
        const std::size_t nameBytes = name.Value().size() * sizeof(wchar_t);
        std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = replace ? TRUE : FALSE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(nameBytes);
        std::memcpy(rename->FileName, name.Value().data(), nameBytes);
        return SetFileInformationByHandle(HandleOf(file), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))
                   ? Status()
                   : LastErrorStatus();
    }

    Status Close(FileHandle file) override { return CloseHandle(HandleOf(file)) ? Status() : LastErrorStatus(); }

    void CloseAndRemove(FileHandle file, const std::string& path) override {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        const bool marked =
            SetFileInformationByHandle(HandleOf(file), FileDispositionInfo, &disposition, sizeof disposition) != 0;
        CloseHandle(HandleOf(file));
        if (!marked) DeleteFileA(path.c_str());
    }

    // The rename is kept by the file system's journal; the content was
    // flushed before it.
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

    std::uint64_t MonotonicMilliseconds() override { return GetTickCount64(); }

    void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static Win32FileSystem files;
    return files;
}

Status AccessDenied() { return Status::Failure(ERROR_ACCESS_DENIED, FailureKind::AccessDenied); }

// "Ungültiger Gerätename" / "The specified device name is invalid".
Status NotADiskFile() { return Status::Failure(ERROR_BAD_DEVICE); }

}  // namespace mzb::platform
