#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The file work of the reference host, the check and the benchmarks, through
// the system's wide functions on long paths, so that it reaches every file
// the module may make, also beyond MAX_PATH. Paths are 8-bit texts in the
// system's code page, as the module gets them. A failure comes back as the
// system's error code, for the caller to throw or to show.
namespace mzb::refhost::files {

using Error = unsigned long;  // the system's error code; 0: it worked

template <typename T>
struct Result {
    T value{};
    Error error = 0;
    bool ok() const { return error == 0; }
};

// What stands at a path.
struct Traits {
    bool folder = false;
    bool readOnly = false;
    bool link = false;       // a reparse point: a symbolic link or a junction
    std::uint64_t size = 0;  // of a file
};

struct FolderEntry {
    std::string name;
    Traits traits;
};

// The path as the system completes it against the current folder.
std::string FullPath(const std::string& path);
// The form the wide functions take beyond MAX_PATH: full, and marked to be
// taken as it is ("\\?\C:\...", "\\?\UNC\server\share\..."). A path
// already so marked, or a device path ("\\.\..."), stays as it is.
std::wstring LongPath(const std::string& path);
// The path with a separator at its end, for names to be put behind it.
std::string AsFolder(std::string path);

// The error of a path at which nothing stands.
bool IsNothingThere(Error error);

Result<Traits> TraitsOf(const std::string& path);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

// The whole file, read without keeping anyone from it: shared for reading,
// writing and deleting. A reader of a line file must not be what holds up a
// change of it: the module opens the line file for a change with write
// access, or moves its temporary file over it, which the system refuses
// while another handle does not share deleting (a POSIX rename) or is open
// at all (the classic one), and the module would wait for the reader as for
// a program that holds the file. A read during a change may see part of
// it; the check reads a line file only when its writers are done.
Result<std::string> Read(const std::string& path);
// Creates or replaces the file with exactly these bytes.
Error Write(const std::string& path, std::string_view bytes);
// Writes the bytes behind the end of a file that is there, so that a large
// file can be written piece by piece.
Error Append(const std::string& path, std::string_view bytes);
Error MakeFolder(const std::string& path);
Error SetReadOnly(const std::string& path, bool readOnly);

// The entries of a folder but "." and "..", sorted by name.
Result<std::vector<FolderEntry>> List(const std::string& folder);

// Removes a file, or a folder with everything in it, read-only or not. A
// link (a symbolic link, a junction) is removed itself, never what it points
// to. Goes on past what cannot be removed; the error of the first such
// thing, 0 when all is gone or nothing was there.
Error RemoveTree(const std::string& path);

}  // namespace mzb::refhost::files
