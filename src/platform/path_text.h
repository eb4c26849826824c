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

// The characters that no file name may hold.
bool IsForbiddenInFileNames(char c);

// A path the system gave in the verbatim form "\\?\…" may hold characters
// that the code page lacks: each stands as "?" and the four hex digits of
// its UTF-16 unit, a form no file name can have, since none can hold a "?".
// Only the file system implementation makes and reads them; the rest of the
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

// The path's own name (behind its folder) made a plain file name: characters
// that no file name may hold become "_".
std::string PlainFileName(std::string_view path);

// The key of a file's hold, from its canonical path: sixteen hex digits,
// the same for every case of the path's letters. It names the file's turn,
// and keeps a temporary name that had to be cut short that file's own.
std::string HoldKeyOf(std::string_view canonicalPath);

// Beside a file, in its folder: the file a new content is written to before
// it takes the file's place. "~", the file's plain name, ".tmp": a person
// sees which file it belongs to. Where that passes the longest name, the
// plain name is cut short and "~" and the first eight digits of the hold's
// key stand before ".tmp", so that the name fits and stays the file's own.
std::string TemporaryPathFor(std::string_view target);

}  // namespace mzb::platform
