/*
 * Creates the benches' line files and performs whole-file reads and replacements with bare Win32
 * calls. A small handle class opens in its constructor, closes in its destructor and turns a
 * failed call into an exception naming the call, the path and the error code. Replacing a file
 * goes through a temporary one beside it, which must be written and closed before it is moved over
 * the target.
 */
#include "win32_files.h"

#include <windows.h>

#include <stdexcept>

namespace mzb::bench {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

[[noreturn]] void Fail(const char* call, const std::string& path) {
    // Read before the message is built, because the string work may allocate and change the
    // thread's last error.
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
    // A destructor must not throw, so a failed close goes unnoticed here. Close() is for callers
    // that need to know.
    ~File() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::uint64_t Size() const {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) Fail("GetFileSizeEx", path_);
        return static_cast<std::uint64_t>(size.QuadPart);
    }
    void Write(const char* bytes, std::size_t count) const {
        DWORD written = 0;
        // A short write counts as a failure too. The count is cast to a DWORD, so one call can
        // take less than 4 GB.
        if (!WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr) || written != count) {
            Fail("WriteFile", path_);
        }
    }
    // May return fewer bytes than asked for, and returns 0 at the end of the file.
    std::size_t Read(char* bytes, std::size_t count) const {
        DWORD got = 0;
        if (!ReadFile(handle_, bytes, static_cast<DWORD>(count), &got, nullptr)) Fail("ReadFile", path_);
        return got;
    }
    void Flush() const {
        if (!FlushFileBuffers(handle_)) Fail("FlushFileBuffers", path_);
    }
    void Close() {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        const BOOL closed = CloseHandle(handle_);
        // Marked as closed before a failure is thrown, so that the destructor does not close the
        // handle a second time.
        handle_ = INVALID_HANDLE_VALUE;
        if (!closed) Fail("CloseHandle", path_);
    }

private:
    std::string path_;
    HANDLE handle_;
};

// Keeps the folder part with its separator, so C:\data\lines.txt gives C:\data\~bench-floor.tmp. A
// bare file name has no separator and gives the temporary name alone. Staying in the same folder
// lets the later move be a rename.
std::string TemporaryBeside(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return path.substr(0, cut == std::string::npos ? 0 : cut + 1) + "~bench-floor.tmp";
}

}  // namespace

void WriteLineFile(const std::string& path, const std::string& title, const std::string& entry, int entries) {
    const File file(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    std::string chunk = title + "\r\n";
    const std::string line = entry + "\r\n";
    for (int i = 0; i < entries; ++i) {
        // The chunk goes out before it would pass 65,536 bytes: at 65,520 bytes, a 42-byte line
        // would make 65,562, so it starts the next chunk.
        if (chunk.size() + line.size() > kChunk) {
            file.Write(chunk.data(), chunk.size());
            chunk.clear();
        }
        chunk += line;
    }
    // The remainder is never empty, for with no entries it still holds the title line.
    file.Write(chunk.data(), chunk.size());
}

std::uint64_t FileSize(const std::string& path) {
    return File(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING).Size();
}

void ReadWholeFile(const std::string& path, ByteBuffer& bytes) {
    const File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    bytes.resize(static_cast<std::size_t>(file.Size()));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t got = file.Read(bytes.data() + filled, bytes.size() - filled);
        // The file ended before the size it reported. The last resize then cuts the buffer to what
        // was read, for example from 1000 bytes to 900.
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
}

void ReplaceWholeFile(const std::string& path, std::string_view bytes, bool flush) {
    const std::string temporary = TemporaryBeside(path);
    {
        File file(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS);
        file.Write(bytes.data(), bytes.size());
        if (flush) file.Flush();
        // The file was opened without sharing, so the move below would fail while this handle is
        // open. Closing it explicitly also reports an error that the destructor would swallow.
        file.Close();
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail("MoveFileExA", path);
    }
    // The rename itself on the disk, as the module makes sure of it.
    if (flush) File(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING).Flush();
}

}  // namespace mzb::bench
