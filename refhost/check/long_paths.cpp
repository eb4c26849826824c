#include "long_paths.h"

#include <windows.h>

#include <algorithm>

#include "long_path.h"

namespace mzb::check::files {

namespace {

std::wstring Verbatim(const std::string& path) { return refhost::VerbatimPath(path); }

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Verbatim(path).c_str()); }

}  // namespace

std::string FullPath(const std::string& path) { return refhost::ExpandedPath(path); }

std::optional<std::string> Read(const std::string& path) {
    HANDLE file = CreateFileW(Verbatim(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

unsigned long Write(const std::string& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(Verbatim(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    return error;
}

unsigned long MakeFolder(const std::string& path) {
    return CreateDirectoryW(Verbatim(path).c_str(), nullptr) ? 0 : GetLastError();
}

bool Exists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

unsigned long SetReadOnly(const std::string& path, bool readOnly) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    const DWORD changed = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesW(Verbatim(path).c_str(), changed) ? 0 : GetLastError();
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((Verbatim(AsFolder(folder)) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(refhost::SystemCodePageFromWide(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

unsigned long RemoveTree(const std::string& path) {
    const std::wstring verbatim = Verbatim(path);
    const DWORD attributes = GetFileAttributesW(verbatim.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(verbatim.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    // A link to a folder is removed itself, never what it points to.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return DeleteFileW(verbatim.c_str()) ? 0 : GetLastError();
    }
    unsigned long first = 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        for (const std::string& name : Names(path)) {
            const unsigned long error = RemoveTree(AsFolder(path) + name);
            if (first == 0) first = error;
        }
    }
    if (!RemoveDirectoryW(verbatim.c_str()) && first == 0) first = GetLastError();
    return first;
}

std::string AsFolder(std::string path) {
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

}  // namespace mzb::check::files
