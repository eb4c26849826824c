/*
 * Makes the plain Win32 file calls that the module's operations are compared with. Each function
 * opens the path anew through File, does its work and closes the handle on return, so no open file
 * is carried from one call to the next. The functions that write flush before they return, which
 * puts the way to the disk inside the caller's timing. PlainHold instead keeps a mutex and a
 * temporary file open for as long as it lives.
 */
#include "floor_calls.h"

#include <windows.h>

#include <stdexcept>
#include <utility>

namespace mzb::bench {

namespace {

// The error code is fetched before the message is built, because the string work may make system
// calls that overwrite it.
[[noreturn]] void Fail(const char* call, const std::string& path) {
    const DWORD error = GetLastError();
    throw std::runtime_error(std::string(call) + " failed on " + path + " (error " + std::to_string(error) + ")");
}

// A handle closed on the way out.
class File {
public:
    File(const std::string& path, DWORD access, DWORD share, DWORD disposition)
        : path_(path),
          handle_(CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (handle_ == INVALID_HANDLE_VALUE) Fail("CreateFileA", path);
    }
    ~File() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    // The source gives up its handle, so that just one of the two objects closes it.
    File(File&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File& operator=(File&&) = delete;

    std::uint64_t Size() const {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) Fail("GetFileSizeEx", path_);
        return static_cast<std::uint64_t>(size.QuadPart);
    }
    // A short write counts as a failure too. The count is narrowed to 32 bits for the call, so a
    // larger one would not match `written` and would end in Fail.
    void Write(const char* bytes, std::size_t count) const {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr) || written != count) {
            Fail("WriteFile", path_);
        }
    }
    std::size_t Read(char* bytes, std::size_t count) const {
        DWORD got = 0;
        if (!ReadFile(handle_, bytes, static_cast<DWORD>(count), &got, nullptr)) Fail("ReadFile", path_);
        return got;
    }
    void Flush() const {
        if (!FlushFileBuffers(handle_)) Fail("FlushFileBuffers", path_);
    }
    // `from` is FILE_BEGIN or FILE_END; an offset of 0 from FILE_END is the place to append.
    void MoveTo(std::uint64_t offset, DWORD from) const {
        LARGE_INTEGER distance{};
        distance.QuadPart = static_cast<LONGLONG>(offset);
        if (!SetFilePointerEx(handle_, distance, nullptr, from)) Fail("SetFilePointerEx", path_);
    }
    HANDLE Handle() const { return handle_; }
    // The file ends at the current position, so MoveTo has to come first. A position past the end
    // would lengthen the file instead.
    void CutHere() const {
        if (!SetEndOfFile(handle_)) Fail("SetEndOfFile", path_);
    }

private:
    std::string path_;
    HANDLE handle_;
};

}  // namespace

void ReadWholeFile(const std::string& path, ByteBuffer& bytes) {
    const File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    bytes.resize(static_cast<std::size_t>(file.Size()));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t got = file.Read(bytes.data() + filled, bytes.size() - filled);
        // A read of 0 bytes means the end of the file came earlier than its size said; the buffer
        // is then shortened to what was read.
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
}

PlainHold::PlainHold(const std::string& path) {
    {
        // Opened for its attributes alone and sharing everything, and closed at the end of the
        // block, before the wait for the mutex. The path found is not used: just the cost of
        // asking matters.
        const File named(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         OPEN_EXISTING);
        char final[MAX_PATH * 2];
        if (GetFinalPathNameByHandleA(named.Handle(), final, sizeof final, 0) == 0)
            Fail("GetFinalPathNameByHandleA", path);
    }
    turn_ = CreateMutexA(nullptr, FALSE, "Local\\bench-floor-turn");
    // The mutex is created without an owner, so the wait is what takes it, whether it was new or
    // already there.
    if (turn_ == nullptr || WaitForSingleObject(turn_, INFINITE) != WAIT_OBJECT_0) Fail("CreateMutexA", path);
    // The temporary file goes into the same folder: "D:\w\a.txt" gives "D:\w\~bench-floor.tmp".
    // Without a backslash, npos + 1 wraps to 0 and the name stands alone.
    const std::size_t cut = path.find_last_of('\\');
    const std::string temporary = path.substr(0, cut + 1) + "~bench-floor.tmp";
    // DELETE access is what lets the destructor mark the file for removal through this handle.
    // CREATE_NEW fails if the name is still taken.
    temporary_ =
        CreateFileA(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temporary_ == INVALID_HANDLE_VALUE) Fail("CreateFileA", temporary);
}

// The order matters: the file is marked, then vanishes as its handle closes, and only then is the
// mutex released, so that the next holder can create the same name.
PlainHold::~PlainHold() {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    SetFileInformationByHandle(temporary_, FileDispositionInfo, &remove, sizeof remove);
    CloseHandle(temporary_);
    ReleaseMutex(turn_);
    CloseHandle(turn_);
}

// Opened for writing as a program that changes the file opens it: others
// may read it meanwhile.
File ForChange(const std::string& path) { return File(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING); }

void AppendToFile(const std::string& path, std::string_view bytes) {
    const File file = ForChange(path);
    file.MoveTo(0, FILE_END);
    file.Write(bytes.data(), bytes.size());
    file.Flush();
}

void CutFile(const std::string& path, std::uint64_t length) {
    const File file = ForChange(path);
    file.MoveTo(length, FILE_BEGIN);
    file.CutHere();
    file.Flush();
}

void WriteNewFile(const std::string& path, std::string_view bytes) {
    const File file(path, GENERIC_WRITE, 0, CREATE_NEW);
    file.Write(bytes.data(), bytes.size());
    file.Flush();
}

// After the cut the file pointer still stands at `length`, now the end of the file, so the tail
// follows without another move. One flush covers both changes.
void CutFileAndAppend(const std::string& path, std::uint64_t length, std::string_view tail) {
    const File file = ForChange(path);
    file.MoveTo(length, FILE_BEGIN);
    file.CutHere();
    file.Write(tail.data(), tail.size());
    file.Flush();
}

}  // namespace mzb::bench
