#include "work_files.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace mzb::refhost {

namespace {

bool IsAbsolute(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

struct FolderEntry {
    std::string name;
    DWORD attributes = 0;
    unsigned long long size = 0;
};

std::vector<FolderEntry> ReadFolder(const std::string& folder, DWORD& error) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    error = 0;
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) error = 0;  // an empty folder
        return entries;
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        entries.push_back({name, found.dwFileAttributes,
                           (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

// Digits after "_bak_" carry the date and time of an archive copy.
std::string MaskClockDigits(const std::string& name) {
    const std::size_t at = name.find("_bak_");
    if (at == std::string::npos) return name;
    std::string masked = name;
    for (std::size_t i = at + 5; i < masked.size(); ++i) {
        if (masked[i] >= '0' && masked[i] <= '9') masked[i] = '#';
    }
    return masked;
}

std::string ByteCount(unsigned long long count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

bool ReadWholeFile(const std::string& path, std::string& bytes, DWORD& error) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bytes.clear();
    char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) bytes.append(chunk, got);
    if (!ok) error = GetLastError();
    CloseHandle(file);
    return ok;
}

}  // namespace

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
        at = found + kHostPlaceholder.size();
    }
    out.append(text.substr(at));
    return out;
}

unsigned long DeleteTree(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? 0 : error;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileA(path.c_str()) ? 0 : GetLastError();
    DWORD error = 0;
    for (const FolderEntry& entry : ReadFolder(path, error)) {
        if (const unsigned long failed = DeleteTree(path + "\\" + entry.name)) return failed;
    }
    if (error != 0) return error;
    return RemoveDirectoryA(path.c_str()) ? 0 : GetLastError();
}

WorkFiles::~WorkFiles() { Release(""); }

void WorkFiles::Failed(const std::string& what, const std::string& fullPath, unsigned long error) {
    report_.Notice(NoticeKind::Host, "", "",
                   "cannot " + what + " " + Shown(fullPath) + " (error " + std::to_string(error) + ")");
}

void WorkFiles::Write(std::string_view path, std::string_view bytes) {
    const std::string full = Resolve(path);
    HANDLE file = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed("write", full, GetLastError());
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) Failed("write", full, error);
}

void WorkFiles::Dump(std::string_view path) {
    const std::string full = Resolve(path);
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return report_.Info(Shown(full) + ": no such file");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return report_.Info(Shown(full) + ": a folder");
    std::string bytes;
    DWORD error = 0;
    if (!ReadWholeFile(full, bytes, error)) return Failed("read", full, error);
    report_.Info(Shown(full) + ": " + ByteCount(bytes.size()));
    // One shown line per line of the file, each with its line end.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        report_.Info("  " + style_.Quoted(std::string_view(bytes).substr(start, end - start)));
        start = end;
    }
}

void WorkFiles::Delete(std::string_view path) {
    const std::string full = Resolve(path);
    if (GetFileAttributesA(full.c_str()) == INVALID_FILE_ATTRIBUTES) return report_.Info("nothing at " + Shown(full));
    if (const unsigned long error = DeleteTree(full)) Failed("delete", full, error);
}

void WorkFiles::MakeFolder(std::string_view path) {
    const std::string full = Resolve(path);
    if (!CreateDirectoryA(full.c_str(), nullptr)) Failed("create the folder", full, GetLastError());
}

void WorkFiles::RemoveFolder(std::string_view path) {
    const std::string full = Resolve(path);
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return report_.Info("no folder at " + Shown(full));
    }
    if (const unsigned long error = DeleteTree(full)) Failed("remove the folder", full, error);
}

void WorkFiles::List(std::string_view path, bool maskClock) {
    const std::string full = Resolve(path);
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return report_.Info(Shown(full) + ": no such folder");
    }
    DWORD error = 0;
    const std::vector<FolderEntry> entries = ReadFolder(full, error);
    if (error != 0) return Failed("list", full, error);
    report_.Info(Shown(full) + ": " + std::to_string(entries.size()) + " entries");
    for (const FolderEntry& entry : entries) {
        const std::string name = style_.Plain(maskClock ? MaskClockDigits(entry.name) : entry.name);
        std::string line = "  " + name;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) line += "\\";
        else line += "  " + ByteCount(entry.size);
        if (entry.attributes & FILE_ATTRIBUTE_READONLY) line += "  read-only";
        report_.Info(line);
    }
}

void WorkFiles::Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) {
    const std::string full = Resolve(path);
    Release(path);
    unsigned long error = 0;
    std::unique_ptr<FileHolder> holder = FileHolder::Start(full, mode, timing, error);
    if (!holder) return Failed("open", full, error);
    held_[full] = std::move(holder);
}

void WorkFiles::Release(std::string_view path) {
    if (path.empty()) {
        held_.clear();
        return;
    }
    held_.erase(Resolve(path));
}

void WorkFiles::ShowHolds() {
    for (const auto& [path, holder] : held_) {
        if (!holder->repeating()) continue;
        const HoldCounts counts = holder->Counts();
        report_.Info(Shown(path) + ": " + std::to_string(counts.opened) + " windows open, " +
                     std::to_string(counts.refused) + " opens refused, module called in " +
                     std::to_string(counts.overlapped) + " windows");
    }
}

void WorkFiles::SetReadOnly(std::string_view path, bool readOnly) {
    const std::string full = Resolve(path);
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed("change the attributes of", full, GetLastError());
    const DWORD changed = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!SetFileAttributesA(full.c_str(), changed)) Failed("change the attributes of", full, GetLastError());
}

}  // namespace mzb::refhost
