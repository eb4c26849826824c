#include "platform/system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path_text.h"
#include "platform/read_to_end.h"
#include "platform/win32/failure_kinds.h"
#include "platform/system_text.h"

namespace mzb::platform {

namespace {

constexpr DWORD kLongestModulePath = 32768;
constexpr int kFinalPathTries = 3;
constexpr DWORD kLargestTransfer = 1u << 30;
// What the user may set on a file and a rewrite keeps; read-only files are
// never rewritten. The archive attribute is set on every rewrite instead.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                  FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
// What a new file has anyway: changed since the last backup.
constexpr DWORD kNewFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Status Failure(DWORD error, FailureKind kind) { return Status::Failure(error, kind); }

// "Ungültiger Name" / "The filename, directory name, or volume label syntax
// is incorrect".
Status InvalidName() { return Failure(ERROR_INVALID_NAME, FailureKind::Other); }

Status LastErrorStatus() {
    DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_GEN_FAILURE;
    return Failure(error, KindOfError(error));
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
    FileHandle Release() { return HandleFor(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

private:
    HANDLE handle_;
};

// A device (a serial port, the console, NUL) or a pipe opens like a file;
// the module never reads or writes one.
bool IsDiskFile(HANDLE handle) { return GetFileType(handle) == FILE_TYPE_DISK; }

// What the module asks of an open file before it takes it over or changes
// it. Asked for alone: GetFileInformationByHandle looks up the volume's
// serial number too, which costs Wine a quarter of a millisecond.
struct FileFacts {
    DWORD attributes = 0;
    DWORD names = 0;  // its links
};

StatusOr<FileFacts> FactsOf(HANDLE file) {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
        return LastErrorStatus();
    }
    return FileFacts{basic.FileAttributes, standard.NumberOfLinks};
}

DWORD TransferSize(std::size_t remaining) {
    return static_cast<DWORD>(std::min<std::size_t>(remaining, kLargestTransfer));
}

ReadChunk ReadSome(HANDLE file, char* data, std::size_t room) {
    DWORD got = 0;
    if (!ReadFile(file, data, TransferSize(room), &got, nullptr)) return {LastErrorStatus(), 0};
    return {Status(), got};
}

// From the handle's position to the end.
StatusOr<ByteBuffer> ReadToEndOf(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return LastErrorStatus();
    ByteBuffer bytes;
    const Status status = ReadToEnd(static_cast<std::uint64_t>(size.QuadPart), bytes,
                                    [&](char* data, std::size_t room) { return ReadSome(file, data, room); });
    if (status.Failed()) return status;
    return bytes;
}

// The code page in which the file functions read 8-bit paths.
UINT FileCodePage() { return AreFileApisANSI() ? CP_ACP : CP_OEMCP; }

// Strictly: bytes that the code page cannot read (a lone lead byte of a
// double-byte code page) name no file, and are never read as another name.
StatusOr<std::wstring> WidenedRun(std::string_view text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(FileCodePage(), MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return InvalidName();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(FileCodePage(), MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) <= 0) {
        return InvalidName();
    }
    return wide;
}

// Escapes are written and read by hand: the runtime's formatting brings
// code that sets the x87 control word, which the module never does.
constexpr char kHexDigits[] = "0123456789abcdef";

unsigned HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
    return static_cast<unsigned>((digit | 0x20) - 'a' + 10);
}

wchar_t EscapedUnit(std::string_view escape) {
    unsigned unit = 0;
    for (const char digit : escape.substr(1, kWideEscapeLength - 1)) unit = unit * 16 + HexValue(digit);
    return static_cast<wchar_t>(unit);
}

std::string EscapeOf(wchar_t unit) {
    std::string escape = "?";
    for (int shift = 12; shift >= 0; shift -= 4) escape += kHexDigits[(static_cast<unsigned>(unit) >> shift) & 0xF];
    return escape;
}

// An 8-bit path as the wide functions take it; in a verbatim path, which
// the system gave, the characters that the code page lacks stand as
// escapes.
StatusOr<std::wstring> Widened(const std::string& text) {
    if (!IsVerbatim(text)) return WidenedRun(text);
    std::wstring wide;
    std::size_t run = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool escape = IsWideEscapeAt(text, at);
        if (!escape && at < text.size()) continue;
        const StatusOr<std::wstring> part = WidenedRun(std::string_view(text).substr(run, at - run));
        if (part.Failed()) return part.GetStatus();
        wide += part.Value();
        if (!escape) break;
        wide += EscapedUnit(std::string_view(text).substr(at, kWideEscapeLength));
        at += kWideEscapeLength - 1;
        run = at + 1;
    }
    return wide;
}

// Nothing when a character has no byte of its own in the code page.
std::optional<std::string> Narrowed(std::wstring_view text) {
    if (text.empty()) return std::string();
    BOOL lossy = FALSE;
    const UINT codePage = FileCodePage();
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr, &lossy);
    if (length <= 0 || lossy) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, narrow.data(), length, nullptr, &lossy);
    if (lossy) return std::nullopt;
    return narrow;
}

// A verbatim path in 8 bits, whatever its characters: those the code page
// lacks as escapes.
std::string NarrowedWithEscapes(const std::wstring& verbatim) {
    if (const std::optional<std::string> narrow = Narrowed(verbatim)) return *narrow;
    std::string text;
    for (const wchar_t unit : verbatim) {
        const std::optional<std::string> character = Narrowed(std::wstring_view(&unit, 1));
        text += character ? *character : EscapeOf(unit);
    }
    return text;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

constexpr const wchar_t* kVerbatim = L"\\\\?\\";
constexpr const wchar_t* kVerbatimShare = L"\\\\?\\UNC\\";

// Absolute and normalised as the system normalises any path (separators,
// "." and "..", trailing periods and spaces).
StatusOr<std::wstring> FullWidePath(const std::wstring& wide) {
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return LastErrorStatus();
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return LastErrorStatus();
    full.resize(written);
    return full;
}

// The full path in the form the wide file functions take beyond MAX_PATH:
// the path text read once, strictly, normalised, then marked to be taken as
// it is. Every call takes this one form, so that none of them reaches a
// file that another reading of the text would name.
//
// Devices are refused here, for every call: by name before anything is
// opened, since opening a serial port or the console can block or act on
// it; and after an open by the handle's type, for what the names do not
// tell. So is a colon in a name, which would name a stream of a file.
StatusOr<std::wstring> VerbatimPath(const std::string& path) {
    const StatusOr<std::wstring> wide = Widened(path);
    if (wide.Failed()) return wide.GetStatus();
    if (NamesDevice(path)) return NotADiskFile();
    if (HasColonInName(path)) return InvalidName();
    if (StartsWith(wide.Value(), kVerbatim)) return wide;
    const StatusOr<std::wstring> normalised = FullWidePath(wide.Value());
    if (normalised.Failed()) return normalised.GetStatus();
    const std::wstring& full = normalised.Value();
    if (StartsWith(full, L"\\\\.\\")) return full;
    if (StartsWith(full, L"\\\\")) return kVerbatimShare + full.substr(2);
    return kVerbatim + full;
}

// The verbatim form as the system's rename through a handle takes it.
std::wstring NtPathOf(const std::wstring& verbatim) {
    if (StartsWith(verbatim, kVerbatim)) return L"\\??\\" + verbatim.substr(4);
    return verbatim;
}

// A path the system gave as the 8-bit functions and the messages show it:
// a drive's or a share's path without the verbatim mark, where the code
// page has all its characters. Any other form (Wine's "\\?\unix\…" for a
// folder no drive reaches, a volume's name) would be a relative path
// without the mark, and stays verbatim, as does a path of characters the
// code page lacks, which stand as escapes.
std::string ShownForm(const std::wstring& verbatim) {
    std::optional<std::string> plain;
    if (StartsWith(verbatim, kVerbatimShare)) {
        plain = Narrowed(L"\\\\" + verbatim.substr(std::wcslen(kVerbatimShare)));
    } else if (verbatim.size() >= 7 && verbatim[5] == L':' && verbatim[6] == L'\\') {
        plain = Narrowed(verbatim.substr(std::wcslen(kVerbatim)));
    }
    return plain ? *plain : NarrowedWithEscapes(verbatim);
}

// The folder of a verbatim path; a drive's root keeps its separator, since
// "\\?\X:" names the volume itself.
std::wstring FolderPathOf(const std::wstring& path) {
    std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    if (!folder.empty() && folder.back() == L':') folder += L'\\';
    return folder;
}
std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

// A name in a folder; a root's path ends in its separator already.
std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
    return !folder.empty() && folder.back() == L'\\' ? folder + name : folder + L'\\' + name;
}

// The path under which the system keeps an open file: through every link,
// in long names and the case on the disk.
StatusOr<std::wstring> FinalPathOf(HANDLE file) {
    std::wstring final(MAX_PATH, L'\0');
    // Once more for a longer path, and once again when a rename made it
    // longer still meanwhile.
    for (int tries = 0; tries < kFinalPathTries; ++tries) {
        const DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return LastErrorStatus();
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length + 1);
    }
    return Failure(ERROR_FILENAME_EXCED_RANGE, FailureKind::Other);
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// The path of an open file within its volume, as the system names the file
// itself: through every link that led to it. Asked with room for the
// longest path, since it has no limit of its own below that (unlike the
// final path, which Wine gives only up to about MAX_PATH characters).
StatusOr<std::wstring> NameInVolumeOf(HANDLE file) {
    constexpr std::size_t kLongestPath = 32768;
    std::vector<unsigned char> buffer(sizeof(FILE_NAME_INFO) + kLongestPath * sizeof(wchar_t));
    if (!GetFileInformationByHandleEx(file, FileNameInfo, buffer.data(), static_cast<DWORD>(buffer.size()))) {
        return LastErrorStatus();
    }
    const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
    return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
}

// Opened for its attributes only, which no holder of the file refuses.
HANDLE OpenForAttributes(const std::wstring& verbatim) {
    return CreateFileW(verbatim.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

StatusOr<std::wstring> NameInVolumeAt(const std::wstring& verbatim) {
    const ScopedHandle file(OpenForAttributes(verbatim));
    if (!file.IsOpen()) return LastErrorStatus();
    return NameInVolumeOf(file.Get());
}

StatusOr<std::wstring> FinalPathAt(const std::wstring& verbatim) {
    const ScopedHandle file(OpenForAttributes(verbatim));
    if (!file.IsOpen()) return LastErrorStatus();
    return FinalPathOf(file.Get());
}

// The file's name as its folder lists it: the long name in the case on the
// disk, also for a path that gives its short name or another case; nothing
// for a file not there, or for a name that would be read as a pattern.
std::optional<std::wstring> StoredNameOf(const std::wstring& verbatim) {
    const std::wstring given = NameOf(verbatim);
    if (given.find_first_of(L"*?<>\"") != std::wstring::npos) return std::nullopt;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(verbatim.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(search);
    if (!SameIgnoringCase(found.cFileName, given) && !SameIgnoringCase(found.cAlternateFileName, given)) {
        return std::nullopt;
    }
    return std::wstring(found.cFileName);
}

// As the system compares names: each unit in upper case, as the invariant
// locale has it, whatever the user's settings.
std::wstring Folded(const std::wstring& name) {
    if (name.empty()) return name;
    std::wstring folded(name.size(), L'\0');
    const int size = static_cast<int>(name.size());
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), size, folded.data(), size) != size) return name;
    return folded;
}

std::u16string Units(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Access denied to a name means different things. A name that another
// process is removing refuses every open, even one for its attributes, for
// a moment. A file that is neither a folder nor read-only is held by
// another program (a replace of a file open elsewhere) where
// `heldWhenWritable`; elsewhere it refuses for good (no right).
Status AccessDeniedTo(const std::wstring& verbatim, bool heldWhenWritable) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(verbatim.c_str(), GetFileExInfoStandard, &data)) {
        const bool beingRemoved = GetLastError() == ERROR_ACCESS_DENIED;
        return Failure(ERROR_ACCESS_DENIED, beingRemoved ? FailureKind::InUse : FailureKind::AccessDenied);
    }
    const bool writableFile = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
    return Failure(ERROR_ACCESS_DENIED,
                   writableFile && heldWhenWritable ? FailureKind::InUse : FailureKind::AccessDenied);
}

// Access denied to a new file: the name is being removed, a name that is
// no plain file is there (a folder), or the folder takes no new file.
Status AccessDeniedToNew(const std::wstring& verbatim) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(verbatim.c_str(), GetFileExInfoStandard, &data)) {
        return Failure(ERROR_ALREADY_EXISTS, FailureKind::AlreadyExists);
    }
    const bool beingRemoved = GetLastError() == ERROR_ACCESS_DENIED;
    return Failure(ERROR_ACCESS_DENIED, beingRemoved ? FailureKind::InUse : FailureKind::AccessDenied);
}

// The last error of a call on the name, with access denied told apart.
Status RefusalOf(const std::wstring& verbatim, bool heldWhenWritable) {
    const Status failure = LastErrorStatus();
    if (failure.SystemCode() != ERROR_ACCESS_DENIED) return failure;
    return AccessDeniedTo(verbatim, heldWhenWritable);
}

// A rename with POSIX semantics (FileRenameInfoEx, Windows 10 1607 and
// later) replaces a file that other programs hold open, where each of them
// lets it be removed; the classic one is refused while any has it open.
// The class is named by its number, which the headers give only to builds
// for Windows 10 alone.
constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
enum class Rename { Posix, Classic };

// Through the handle, replacing a file at the NT path `name`.
bool Renamed(HANDLE file, const std::wstring& name, Rename way) {
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    if (way == Rename::Posix) {
        rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    } else {
        rename->ReplaceIfExists = TRUE;
    }
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, name.data(), nameBytes);
    return SetFileInformationByHandle(file, way == Rename::Posix ? kRenameInfoEx : FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size())) != FALSE;
}

Status SetDisposition(FileHandle file, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return SetFileInformationByHandle(HandleOf(file), FileDispositionInfo, &disposition, sizeof disposition)
               ? Status()
               : LastErrorStatus();
}

class Win32System final : public System {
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
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return std::nullopt;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(verbatim.Value().c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::nullopt;
        }
        return FileAttributes{(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0, data.dwFileAttributes,
                              (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
    }

    // A file not there yet takes its folder's form and the name as
    // normalised. Under Wine a Unix link to the file shows only here. The
    // form comes from the system's wide path whatever the code page holds.
    // Where the system gives no final path (past 259 characters under Wine,
    // a file system that does not answer), the normalised path stands; a
    // path the system refuses stays as it is, refused by every call alike.
    std::string CanonicalPath(const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return path;
        // A device's name is never opened here.
        if (!StartsWith(verbatim.Value(), kVerbatim)) return FullPath(path);
        const StatusOr<std::wstring> final = FinalPathAt(verbatim.Value());
        if (!final.Failed()) return ShownForm(final.Value());
        // The name by a lookup in the folder, which needs no final path.
        const std::wstring name = StoredNameOf(verbatim.Value()).value_or(NameOf(verbatim.Value()));
        const StatusOr<std::wstring> folder = FinalPathAt(FolderPathOf(verbatim.Value()));
        return ShownForm(Joined(folder.Failed() ? FolderPathOf(verbatim.Value()) : folder.Value(), name));
    }

    // From the canonical path alone, which names the file and its folder in
    // their one form already; a device's name has no hold.
    StatusOr<HoldName> HoldNameOf(const std::string& canonicalPath) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(canonicalPath);
        if (verbatim.Failed()) return verbatim.GetStatus();
        if (!StartsWith(verbatim.Value(), kVerbatim)) return NotADiskFile();
        const std::wstring name = NameOf(verbatim.Value());
        return HoldName{Units(name), Units(Folded(name)), Units(Folded(FolderPathOf(verbatim.Value())))};
    }

    StatusOr<std::string> PathBeside(const std::string& path, std::u16string_view name) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        return ShownForm(Joined(FolderPathOf(verbatim.Value()), std::wstring(name.begin(), name.end())));
    }

    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        const ScopedHandle file(CreateFileW(verbatim.Value().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) return RefusalOf(verbatim.Value(), true);
        if (!IsDiskFile(file.Get())) return NotADiskFile();
        return ReadToEndOf(file.Get());
    }

    // Shared with no one until it is moved into place or removed; the
    // system closes it for a process that dies.
    StatusOr<FileHandle> CreateNew(const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        ScopedHandle file(CreateFileW(verbatim.Value().c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsOpen()) return file.Release();
        const Status failure = LastErrorStatus();
        if (failure.SystemCode() != ERROR_ACCESS_DENIED) return failure;
        return AccessDeniedToNew(verbatim.Value());
    }

    // A Windows link (a reparse point) is opened as itself. Wine follows a
    // Unix link all the same; CheckReachedDirectly sees it by its name.
    StatusOr<FileHandle> OpenExisting(const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        ScopedHandle file(CreateFileW(verbatim.Value().c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.IsOpen()) return RefusalOf(verbatim.Value(), false);
        return file.Release();
    }

    Status CheckTakeOver(FileHandle file, const std::string& /*path*/) override {
        if (!IsDiskFile(HandleOf(file))) return NameTaken();
        const StatusOr<FileFacts> facts = FactsOf(HandleOf(file));
        if (facts.Failed()) return facts.GetStatus();
        if ((facts.Value().attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
            facts.Value().names != 1) {
            return NameTaken();
        }
        if ((facts.Value().attributes & FILE_ATTRIBUTE_READONLY) != 0) return AccessDenied();
        return Status();
    }

    // The file's name and its folder's within the volume, both asked the
    // same way by the same route: a file that a link led to has its own.
    Status CheckReachedDirectly(FileHandle file, const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        const StatusOr<std::wstring> reached = NameInVolumeOf(HandleOf(file));
        if (reached.Failed()) return reached.GetStatus();
        const StatusOr<std::wstring> folder = NameInVolumeAt(FolderPathOf(verbatim.Value()));
        if (folder.Failed()) return folder.GetStatus();
        return SameIgnoringCase(reached.Value(), Joined(folder.Value(), NameOf(verbatim.Value()))) ? Status()
                                                                                                   : NameTaken();
    }

    Status RemoveOnClose(FileHandle file, bool remove) override { return SetDisposition(file, remove); }

    Status Write(FileHandle file, std::string_view bytes) override {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(HandleOf(file), bytes.data(), TransferSize(bytes.size()), &written, nullptr)) {
                return LastErrorStatus();
            }
            if (written == 0) return Failure(ERROR_DISK_FULL, FailureKind::Other);
            bytes.remove_prefix(written);
        }
        return Status();
    }

    Status Flush(FileHandle file) override { return FlushFileBuffers(HandleOf(file)) ? Status() : LastErrorStatus(); }

    Status KeepAttributes(FileHandle file, const FileAttributes& of) override {
        const DWORD wanted = (of.bits & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
        if (wanted == kNewFileAttributes) return Status();
        FILE_BASIC_INFO info{};  // times of zero stay as they are
        info.FileAttributes = wanted;
        return SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &info, sizeof info) ? Status()
                                                                                             : LastErrorStatus();
    }

    // Through the handle, which stays open and shared with no one: no other
    // writer can take the file between the write and the move. The POSIX
    // rename first, then, where the system or the file system has none (an
    // older Windows, FAT, many shares, Wine), or where it is refused, the
    // classic one. A file held open refuses to be replaced with access
    // denied; the failure names the cause, another program's use.
    Status MoveOver(FileHandle file, const std::string& /*from*/, const std::string& to) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(to);
        if (verbatim.Failed()) return verbatim.GetStatus();
        const std::wstring name = NtPathOf(verbatim.Value());
        if (Renamed(HandleOf(file), name, Rename::Posix) || Renamed(HandleOf(file), name, Rename::Classic)) {
            return Status();
        }
        const Status refused = RefusalOf(verbatim.Value(), true);
        return refused.Kind() == FailureKind::InUse ? Failure(ERROR_SHARING_VIOLATION, FailureKind::InUse) : refused;
    }

    // A flush of the moved file commits the file system's journal up to
    // the rename, which otherwise reaches the disk only with its next write.
    Status FlushMove(FileHandle file, const std::string& /*to*/) override { return Flush(file); }

    Status Close(FileHandle file) override { return CloseHandle(HandleOf(file)) ? Status() : LastErrorStatus(); }

    // A mutex of the session, named after the key: the system hands it to
    // its waiters in turn, and to the next one when its owner dies.
    StatusOr<FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) override {
        const StatusOr<std::wstring> name = Widened("Local\\Merkzeilenbank_t-turn-" + key);
        if (name.Failed()) return name.GetStatus();
        // One made just now is owned from the start, with no wait asked
        // for; the owner asked for is ignored where it was there already.
        SetLastError(ERROR_SUCCESS);
        ScopedHandle mutex(CreateMutexW(nullptr, TRUE, name.Value().c_str()));
        if (mutex.Get() == nullptr) return LastErrorStatus();
        if (GetLastError() != ERROR_ALREADY_EXISTS) return mutex.Release();
        switch (WaitForSingleObject(mutex.Get(), milliseconds)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED: return mutex.Release();
        case WAIT_TIMEOUT: return Failure(ERROR_SHARING_VIOLATION, FailureKind::InUse);
        default: return LastErrorStatus();
        }
    }

    void EndTurn(FileHandle turn) override {
        ReleaseMutex(HandleOf(turn));
        CloseHandle(HandleOf(turn));
    }

    // Through the handle only: the name may have become another file's.
    Status CloseAndRemove(FileHandle file, const std::string& /*path*/) override {
        const Status removed = SetDisposition(file, true);
        CloseHandle(HandleOf(file));
        return removed;
    }

    // Without delete access, which a viewer that keeps the file open for
    // reading need not share: the module's own writers are kept apart by
    // the hold, and other programs' writers by the sharing, which lets
    // readers alone in.
    StatusOr<FileHandle> OpenInPlace(const std::string& path) override {
        const StatusOr<std::wstring> verbatim = VerbatimPath(path);
        if (verbatim.Failed()) return verbatim.GetStatus();
        ScopedHandle file(CreateFileW(verbatim.Value().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) return RefusalOf(verbatim.Value(), true);
        if (!IsDiskFile(file.Get())) return NotADiskFile();
        const StatusOr<FileFacts> facts = FactsOf(file.Get());
        if (facts.Failed()) return facts.GetStatus();
        if (facts.Value().names != 1) return NameTaken();
        // Wine lets its root user open a read-only file for writing.
        if ((facts.Value().attributes & FILE_ATTRIBUTE_READONLY) != 0) return AccessDenied();
        return file.Release();
    }

    StatusOr<ByteBuffer> ReadAll(FileHandle file) override { return ReadToEndOf(HandleOf(file)); }

    Status WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD written = 0;
            if (!WriteFile(HandleOf(file), bytes.data(), TransferSize(bytes.size()), &written, &at)) {
                return LastErrorStatus();
            }
            if (written == 0) return Failure(ERROR_DISK_FULL, FailureKind::Other);
            bytes.remove_prefix(written);
            offset += written;
        }
        return Status();
    }

    Status CutAt(FileHandle file, std::uint64_t length) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
        return SetFileInformationByHandle(HandleOf(file), FileEndOfFileInfo, &end, sizeof end) ? Status()
                                                                                               : LastErrorStatus();
    }

    // What a replace gives the new file: the attributes the user set, and
    // the archive attribute.
    Status MarkChanged(FileHandle file) override {
        FILE_BASIC_INFO info{};
        if (!GetFileInformationByHandleEx(HandleOf(file), FileBasicInfo, &info, sizeof info)) {
            return LastErrorStatus();
        }
        if ((info.FileAttributes & FILE_ATTRIBUTE_ARCHIVE) != 0) return Status();
        FILE_BASIC_INFO marked{};  // times of zero stay as they are
        marked.FileAttributes = (info.FileAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
        return SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &marked, sizeof marked) ? Status()
                                                                                                 : LastErrorStatus();
    }

    // From the text read strictly, as every other call reads it; a text
    // the code page cannot read is shown as it was given, and so is one of
    // MAX_PATH characters or more, as the 8-bit functions show it.
    std::string FullPath(const std::string& path) override {
        const StatusOr<std::wstring> wide = Widened(path);
        if (wide.Failed() || wide.Value().size() >= MAX_PATH) return path;
        const StatusOr<std::wstring> full = FullWidePath(wide.Value());
        if (full.Failed()) return path;
        return Narrowed(full.Value()).value_or(path);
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

System& OperatingSystem() {
    static Win32System files;
    return files;
}

Status AccessDenied() { return Failure(ERROR_ACCESS_DENIED, FailureKind::AccessDenied); }

// "Ungültiger Gerätename" / "The specified device name is invalid".
Status NotADiskFile() { return Failure(ERROR_BAD_DEVICE, FailureKind::Other); }

// "Die Datei ist vorhanden" / "The file exists".
Status NameTaken() { return Failure(ERROR_FILE_EXISTS, FailureKind::NameTaken); }

}  // namespace mzb::platform
