#include "platform/path_text.h"

namespace mzb::platform {

namespace {

// Changes ASCII letters only; bytes of the code page above them compare as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The system ignores spaces and periods at the end of a name.
std::string_view WithoutTrailingSpacesAndPeriods(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.remove_suffix(1);
    return name;
}

// The ports' numbers: the digits and, in Windows-1252, the superscripts
// 1, 2 and 3, which Windows reserves alike.
bool IsPortNumber(char c) { return (c >= '0' && c <= '9') || c == '\xB9' || c == '\xB2' || c == '\xB3'; }

bool IsReservedName(std::string_view stem) {
    for (std::string_view reserved : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (SameIgnoringCase(stem, reserved)) return true;
    }
    if (stem.size() != 4) return false;
    const std::string_view kind = stem.substr(0, 3);
    return (SameIgnoringCase(kind, "COM") || SameIgnoringCase(kind, "LPT")) && IsPortNumber(stem[3]);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

constexpr std::string_view kVerbatimMark = "\\\\?\\";

}  // namespace

bool IsForbiddenInFileNames(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

std::string_view WindowsFolderOf(std::string_view path) {
    const std::string_view folder = FolderOf(path, "\\/");
    // "C:a.txt" has no separator, so its folder is "C:" and its name "a.txt".
    if (folder.empty() && path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return folder;
}

bool NamesDevice(std::string_view path) {
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '.' && IsSeparator(path[3])) {
        return true;
    }
    // The cuts run from the outside in: "C:\x\nul .txt" gives "nul .txt", then "nul ", and only
    // then can the trailing space be dropped to match NUL.
    std::string_view name = path.substr(WindowsFolderOf(path).size());
    const std::size_t extension = name.find('.');
    if (extension != std::string_view::npos) name = name.substr(0, extension);
    // A colon behind a device name (COM1:) names the device too.
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) name = name.substr(0, colon);
    return IsReservedName(WithoutTrailingSpacesAndPeriods(name));
}

bool HasColonInName(std::string_view path) {
    const std::size_t drive = IsVerbatim(path) ? kVerbatimMark.size() + 1 : 1;
    for (std::size_t at = path.find(':'); at != std::string_view::npos; at = path.find(':', at + 1)) {
        if (at != drive) return true;
    }
    return false;
}

bool IsVerbatim(std::string_view path) { return path.substr(0, kVerbatimMark.size()) == kVerbatimMark; }

bool IsWideEscapeAt(std::string_view path, std::size_t at) {
    if (at >= path.size() || path.size() - at < kWideEscapeLength || path[at] != '?') return false;
    for (std::size_t i = 1; i < kWideEscapeLength; ++i) {
        if (!IsHexDigit(path[at + i])) return false;
    }
    return true;
}

std::size_t NameLength(std::string_view name) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < name.size(); i += IsWideEscapeAt(name, i) ? kWideEscapeLength : 1) ++length;
    return length;
}

std::string_view CutName(std::string_view name, std::size_t length) {
    std::size_t i = 0;
    for (std::size_t kept = 0; i < name.size() && kept < length; ++kept) {
        i += IsWideEscapeAt(name, i) ? kWideEscapeLength : 1;
    }
    return name.substr(0, i);
}

}  // namespace mzb::platform
