#pragma once

#include <string>
#include <string_view>

namespace mzb::platform {

// The folder part of a path: everything up to and including its last
// separator; empty when it has none.
inline std::string_view FolderOf(std::string_view path, std::string_view separators) {
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

// The folder of a Windows path, with its separator: what stands before the
// last "\" or "/", or a drive "X:" alone. A colon anywhere else belongs to
// the name (and would name a stream of another file there).
std::string_view WindowsFolderOf(std::string_view path);

// Whether the path names a device rather than a file: "\\.\" names, and in
// any folder the reserved names CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to
// LPT9, COM and LPT with a superscript 1, 2 or 3 (Windows-1252 B9, B2, B3),
// CONIN$ and CONOUT$, in any case, with or without an extension.
bool NamesDevice(std::string_view path);

// Whether a colon stands anywhere but after a drive letter at the start
// ("X:", also "\\?\X:"): in a name it would name a stream of another
// file, which no one sees in the folder.
bool HasColonInName(std::string_view path);

// The characters that no file name may hold.
bool IsForbiddenInFileNames(char c);

// A path the system gave in the verbatim form "\\?\…" may hold characters
// that the code page lacks: each stands as "?" and the four hex digits of
// its UTF-16 unit, a form no file name can have, since none can hold a "?".
// Only the system's implementations make and read them; the rest of the
// code takes such a path as any other text and never splits one.
constexpr std::size_t kWideEscapeLength = 5;
bool IsVerbatim(std::string_view path);
// Whether a character that the code page lacks stands at `at`.
bool IsWideEscapeAt(std::string_view path, std::size_t at);

// The length of one name as the file system counts it at most: one for
// each byte and each escaped character; and the most it allows.
std::size_t NameLength(std::string_view name);
constexpr std::size_t kLongestName = 255;
// The name cut to at most `length`, never inside a character's escape.
std::string_view CutName(std::string_view name, std::size_t length);

}  // namespace mzb::platform
