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
// any folder the reserved names CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, CONIN$ and CONOUT$, in any case, with or without an extension.
bool NamesDevice(std::string_view path);

// The characters that no file name may hold.
bool IsForbiddenInFileNames(char c);

// The path's own name (behind its folder) made a plain file name: characters
// that no file name may hold become "_".
std::string PlainFileName(std::string_view path);

// Beside a file, in its folder: the file a new content is written to before
// it takes the file's place. "~", the file's plain name, ".tmp": a person
// sees which file it belongs to.
std::string TemporaryPathFor(std::string_view target);

}  // namespace mzb::platform
