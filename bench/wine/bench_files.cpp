/*
 * Makes, fills, measures and removes the folders and files of a bench run, turning any nonzero
 * error code of the file layer into an exception that names the failed work.
 */
#include "bench_files.h"

#include <stdexcept>

#include "refhost/files/win32_files.h"

namespace mzb::bench {

namespace files = refhost::files;

namespace {

constexpr std::size_t kPiece = 64 * 1024;

void Must(files::Error error, const std::string& doing) {
    if (error != 0) throw std::runtime_error("cannot " + doing + " (error " + std::to_string(error) + ")");
}

}  // namespace

std::string FreshFolder(const std::string& work, const std::string& name) {
    const std::string folder = work + "\\" + name;
    RemoveFolder(folder);
    Must(files::MakeFolder(folder), "make the folder " + folder);
    return folder;
}

void RemoveFolder(const std::string& folder) { Must(files::RemoveTree(folder), "remove " + folder); }

void WriteLineFile(const std::string& path, const std::string& title, const std::string& entry, int entries) {
    Must(files::Write(path, title + "\r\n"), "write " + path);
    const std::string line = entry + "\r\n";
    std::string piece;
    for (int i = 0; i < entries; ++i) {
        // Tested before the line is added, so a piece ends on a whole line: 42-byte lines go out
        // 1560 at a time, 65520 bytes, as one more would make 65562, above 65536.
        if (piece.size() + line.size() > kPiece) {
            Must(files::Append(path, piece), "write " + path);
            piece.clear();
        }
        piece += line;
    }
    // The loop leaves the last lines in the piece; with no entries this appends nothing behind the
    // title.
    Must(files::Append(path, piece), "write " + path);
}

std::uint64_t FileSize(const std::string& path) {
    const files::Result<files::Traits> traits = files::TraitsOf(path);
    Must(traits.error, "look at " + path);
    return traits.value.size;
}

}  // namespace mzb::bench
