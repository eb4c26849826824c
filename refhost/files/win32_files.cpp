#include "refhost/files/win32_files.h"

#include <windows.h>

#include <algorithm>

#include "refhost/files/wide_text.h"

namespace mzb::refhost::files {

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

std::wstring FullWide(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

Traits TraitsFrom(DWORD attributes, DWORD sizeHigh, DWORD sizeLow) {
    Traits traits;
    traits.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    traits.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    traits.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    traits.size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    return traits;
}

// A handle closed on the way out.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A name in a folder; a long path is taken as it is, so one separator only.
std::wstring Child(const std::wstring& folder, std::wstring_view name) {
    std::wstring child = folder;
    if (child.empty() || child.back() != L'\\') child += L'\\';
    return child.append(name);
}

// The entries of a folder given in its long form, "." and ".." left out.
Result<std::vector<WIN32_FIND_DATAW>> Found(const std::wstring& folder) {
    Result<std::vector<WIN32_FIND_DATAW>> found;
    const std::wstring pattern = Child(folder, L"*");
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) found.error = error;  // not found: an empty folder
        return found;
    }
    do {
        const std::wstring_view name = data.cFileName;
        if (name != L"." && name != L"..") found.value.push_back(data);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

// Removal on the long form, so that names the code page cannot hold go too.
// The attributes are the folder listing's for what lies in a folder: a
// dangling link has none of its own.
Error RemoveLong(const std::wstring& path, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return DeleteFileW(path.c_str()) ? 0 : GetLastError();
    Error first = 0;
    // A link to a folder is removed itself, never what it points to.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        const Result<std::vector<WIN32_FIND_DATAW>> found = Found(path);
        first = found.error;
        for (const WIN32_FIND_DATAW& entry : found.value) {
            const Error error = RemoveLong(Child(path, entry.cFileName), entry.dwFileAttributes);
            if (first == 0) first = error;
        }
    }
    if (!RemoveDirectoryW(path.c_str()) && first == 0) first = GetLastError();
    return first;
}

// Opens the file with the access and the disposition, sharing nothing, and
// writes the bytes where the access puts them.
Error WriteOpened(const std::string& path, DWORD access, DWORD disposition, std::string_view bytes) {
    const Handle file(
        CreateFileW(LongPath(path).c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return GetLastError();
    }
    // A disk file takes all or reports why; short is a full disk.
    return written == bytes.size() ? 0 : ERROR_DISK_FULL;
}

}  // namespace

std::string FullPath(const std::string& path) { return Narrow(FullWide(Wide(path))); }

std::wstring LongPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return wide;
    const std::wstring full = FullWide(wide);
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string AsFolder(std::string path) {
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

bool IsNothingThere(Error error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

Result<Traits> TraitsOf(const std::string& path) {
    Result<Traits> traits;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(LongPath(path).c_str(), GetFileExInfoStandard, &data)) {
        traits.error = GetLastError();
        return traits;
    }
    traits.value = TraitsFrom(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow);
    return traits;
}

bool Exists(const std::string& path) { return TraitsOf(path).ok(); }

bool IsFolder(const std::string& path) {
    const Result<Traits> traits = TraitsOf(path);
    return traits.ok() && traits.value.folder;
}

Result<std::string> Read(const std::string& path) {
    Result<std::string> read;
    const Handle file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        read.error = GetLastError();
        return read;
    }
    char chunk[65536];
    DWORD got = 0;
    // Up to the end of the file: a read there gets nothing.
    while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
        if (got == 0) return read;
        read.value.append(chunk, got);
    }
    read.error = GetLastError();
    return read;
}

Error Write(const std::string& path, std::string_view bytes) {
    return WriteOpened(path, GENERIC_WRITE, CREATE_ALWAYS, bytes);
}

Error Append(const std::string& path, std::string_view bytes) {
    return WriteOpened(path, FILE_APPEND_DATA, OPEN_EXISTING, bytes);
}

Error MakeFolder(const std::string& path) {
    return CreateDirectoryW(LongPath(path).c_str(), nullptr) ? 0 : GetLastError();
}

Error SetReadOnly(const std::string& path, bool readOnly) {
    const std::wstring longPath = LongPath(path);
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    const DWORD changed = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesW(longPath.c_str(), changed) ? 0 : GetLastError();
}

Result<std::vector<FolderEntry>> List(const std::string& folder) {
    Result<std::vector<FolderEntry>> listed;
    const Result<std::vector<WIN32_FIND_DATAW>> found = Found(LongPath(folder));
    listed.error = found.error;
    for (const WIN32_FIND_DATAW& entry : found.value) {
        listed.value.push_back(
            {Narrow(entry.cFileName), TraitsFrom(entry.dwFileAttributes, entry.nFileSizeHigh, entry.nFileSizeLow)});
    }
    std::sort(listed.value.begin(), listed.value.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return listed;
}

Error RemoveTree(const std::string& path) {
    const std::wstring longPath = LongPath(path);
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return IsNothingThere(error) ? 0 : error;
    }
    return RemoveLong(longPath, attributes);
}

}  // namespace mzb::refhost::files
