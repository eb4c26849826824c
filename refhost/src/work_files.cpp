/*
 * Carries out a scenario's file commands directly on the wide Win32 file functions. A command
 * resolves its path against the host folder and keeps it as a narrow string; LongPath converts it
 * only at the system call. Expected outcomes, such as nothing to delete, become report lines,
 * while other failures are thrown as SystemError with the action in words. Delete and RemoveFolder
 * share DeleteTree, which calls itself for the entries that ReadFolder collects.
 */
#include "work_files.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/component_facts.h"
#include "fake_clock.h"

namespace mzb::refhost {

namespace {

// A drive letter needs a slash behind its colon: "C:\a" is absolute, "C:a" is not. The single
// leading slash also covers network paths such as "\\server\share".
bool IsAbsolute(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

struct FolderEntry {
    std::string name;
    DWORD attributes = 0;
    unsigned long long size = 0;
};

// A path as the wide file functions take it beyond MAX_PATH, so that the
// module's longest names can be shown and removed: full, and marked to be
// taken as it is.
std::wstring LongPath(const std::string& path) {
    // The length -1 includes the final zero in the conversion, so the first call's size counts it
    // and the later resize drops it.
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.size() - 1);
    // Already marked paths pass unchanged; a second mark would spoil them.
    if (wide.rfind(L"\\\\?\\", 0) == 0 || wide.rfind(L"\\\\.\\", 0) == 0) return wide;
    // The mark switches off the system's own handling of "/", "." and "..", so the path is made
    // full first. For "C:\a" the first call gives 5, with the zero, and the second gives 4, which
    // trims the string.
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    // A share has its own form: "\\server\share\f" loses its two leading backslashes and becomes
    // "\\?\UNC\server\share\f".
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The way back from LongPath's conversion, into the same ANSI code page; here too the counted zero
// is cut off at the end.
std::string Narrow(const wchar_t* text) {
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

// The entries of a folder, sorted by name; SystemError naming `doing`.
std::vector<FolderEntry> ReadFolder(const std::string& folder, const std::string& doing) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((LongPath(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return entries;  // an empty folder
        throw SystemError(doing, error);
    }
    do {
        const std::string name = Narrow(found.cFileName);
        // Without this, DeleteTree would descend into the folder itself and its parent.
        if (name == "." || name == "..") continue;
        // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296. The cast comes
        // first because a 32-bit value cannot be shifted by 32.
        entries.push_back({name, found.dwFileAttributes,
                           (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The system promises no order, so sorting keeps listings comparable. Names compare by
    // character code, which puts "B" before "a".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

// Digits after the archive marker carry the date and time of an archive copy.
std::string MaskClockDigits(const std::string& name) {
    // Digits up to and including the first marker stay. Each later digit becomes one "#", so the
    // length is kept: a tail of "2024-01" turns into "####-##".
    const std::size_t at = name.find(facts::kArchiveMarker);
    if (at == std::string::npos) return name;
    std::string masked = name;
    for (std::size_t i = at + facts::kArchiveMarker.size(); i < masked.size(); ++i) {
        if (masked[i] >= '0' && masked[i] <= '9') masked[i] = '#';
    }
    return masked;
}

std::string ByteCount(unsigned long long count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

std::string ReadWholeFile(const std::string& path) {
    // Sharing reads, writes and deletion lets the file be read while another program has it open,
    // as long as that program shares reading.
    HANDLE file =
        CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();  // before the text is built
        throw SystemError("read " + path, error);
    }
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    // The loop ends either on a successful read of 0 bytes, the end of the file, or on a failed
    // read; `ok` tells them apart.
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) bytes.append(chunk, got);
    // Fetched before CloseHandle, which may change the last error.
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) throw SystemError("read " + path, error);
    return bytes;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(LongPath(path).c_str()); }

bool SetAttributes(const std::string& path, DWORD attributes) {
    return SetFileAttributesW(LongPath(path).c_str(), attributes);
}

bool IsFolder(DWORD attributes) {
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Nothing is put between folder and path, so hostFolder has to end in a separator. With "C:\h\",
// both "{HOST}\a.txt" and "a.txt" give "C:\h\a.txt".
std::string ResolvePath(std::string_view path, const std::string& hostFolder) {
    if (path.substr(0, kHostPlaceholder.size()) == kHostPlaceholder) {
        return hostFolder + std::string(path.substr(kHostPlaceholder.size()));
    }
    if (IsAbsolute(path)) return std::string(path);
    return hostFolder + std::string(path);
}

std::string ExpandHostPlaceholder(std::string_view text, const std::string& hostFolder) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t found = text.find(kHostPlaceholder, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at));
        out += hostFolder;
        // The search goes on behind the placeholder in the source text, so an inserted folder is
        // never expanded itself.
        at = found + kHostPlaceholder.size();
    }
    out.append(text.substr(at));
    return out;
}

void DeleteTree(const std::string& path, const std::string& doing) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Nothing there counts as done, which also covers an entry that disappeared after its
        // folder was read.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
        throw SystemError(doing, error);
    }
    // The system refuses to delete a read-only file, so the flag goes first; the other attributes
    // stay.
    if (attributes & FILE_ATTRIBUTE_READONLY) SetAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!DeleteFileW(LongPath(path).c_str())) throw SystemError(doing, GetLastError());
        return;
    }
    // RemoveDirectoryW takes only an empty folder, so the contents go first. ReadFolder has closed
    // its search by then, and the deletions do not disturb it.
    for (const FolderEntry& entry : ReadFolder(path, doing)) DeleteTree(path + "\\" + entry.name, doing);
    if (!RemoveDirectoryW(LongPath(path).c_str())) throw SystemError(doing, GetLastError());
}

void WorkFiles::Write(std::string_view path, std::string_view bytes) {
    const std::string full = Resolve(path);
    // An existing file is emptied and overwritten, and the share mode 0 keeps others from opening
    // it during the write.
    HANDLE file =
        CreateFileW(LongPath(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();  // before the text is built
        throw SystemError("write " + full, error);
    }
    DWORD written = 0;
    // A write that stores fewer bytes than given counts as failed, too.
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) throw SystemError("write " + full, error);
}

void WorkFiles::Dump(std::string_view path) {
    const std::string full = Resolve(path);
    const DWORD attributes = AttributesOf(full);
    if (attributes == INVALID_FILE_ATTRIBUTES) return report_.Info(Shown(full) + ": no such file");
    if (IsFolder(attributes)) return report_.Info(Shown(full) + ": a folder");
    const std::string bytes = ReadWholeFile(full);
    report_.Info(Shown(full) + ": " + ByteCount(bytes.size()));
    // One shown line per line of the file, each with its line end.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // The line end stays with its line: "a\nb" is shown as "a\n" and "b". A last line without
        // one runs to the end, and an empty file shows just its size.
        end = end == std::string::npos ? bytes.size() : end + 1;
        report_.Info("  " + style_.Quoted(std::string_view(bytes).substr(start, end - start)));
        start = end;
    }
}

void WorkFiles::Delete(std::string_view path) {
    const std::string full = Resolve(path);
    // DeleteTree would pass over a missing path silently; the check is there to report it.
    if (AttributesOf(full) == INVALID_FILE_ATTRIBUTES) return report_.Info("nothing at " + Shown(full));
    DeleteTree(full, "delete " + full);
}

void WorkFiles::MakeFolder(std::string_view path) {
    const std::string full = Resolve(path);
    // Creates the last level alone: a missing parent is an error, and so is a folder that already
    // exists.
    if (!CreateDirectoryW(LongPath(full).c_str(), nullptr)) {
        const DWORD error = GetLastError();  // before the text is built
        throw SystemError("create the folder " + full, error);
    }
}

void WorkFiles::RemoveFolder(std::string_view path) {
    const std::string full = Resolve(path);
    // A plain file at this path is reported as no folder and left in place.
    if (!IsFolder(AttributesOf(full))) return report_.Info("no folder at " + Shown(full));
    DeleteTree(full, "remove the folder " + full);
}

void WorkFiles::List(std::string_view path, ListMasking masking) {
    const std::string full = Resolve(path);
    if (!IsFolder(AttributesOf(full))) return report_.Info(Shown(full) + ": no such folder");
    // Auto masks under the real clock, where the digits differ from run to run, and shows them
    // under a fake clock, where the scenario decides them. The entries are sorted by their
    // unmasked names.
    const bool mask = masking == ListMasking::Masked || (masking == ListMasking::Auto && !fake_clock::IsFake());
    const std::vector<FolderEntry> entries = ReadFolder(full, "list " + full);
    report_.Info(Shown(full) + ": " + std::to_string(entries.size()) + " entries");
    for (const FolderEntry& entry : entries) {
        std::string line = "  " + style_.Plain(mask ? MaskClockDigits(entry.name) : entry.name);
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) line += "\\";
        else line += "  " + ByteCount(entry.size);
        if (entry.attributes & FILE_ATTRIBUTE_READONLY) line += "  read-only";
        report_.Info(line);
    }
}

void WorkFiles::SetReadOnly(std::string_view path, bool readOnly) {
    const std::string full = Resolve(path);
    const std::string doing = "change the attributes of " + full;
    const DWORD attributes = AttributesOf(full);
    if (attributes == INVALID_FILE_ATTRIBUTES) throw SystemError(doing, GetLastError());
    // Setting attributes replaces the whole set, so the others are carried over from the current
    // value.
    const DWORD changed = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!SetAttributes(full, changed)) throw SystemError(doing, GetLastError());
}

}  // namespace mzb::refhost
