#pragma once

#include <optional>
#include <string>

#include "linefile/line_list.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/waiting.h"

namespace mzb::linefile {

// One operation on a line file. From its first read to its last write it
// holds the file's lock, so that another process using the module on the
// same file waits for it; and it waits for other programs that hold the
// file, within one bound for the whole operation. A path that names a device
// is never opened: it gives the open or the create message.
class LineFileAccess {
public:
    // Takes the lock; the open message when another process holds it for
    // longer than the bound.
    LineFileAccess(platform::FileSystem& files, std::string path);

    const std::string& Path() const { return path_; }
    // Whether the line file is there as a file.
    bool Exists();
    // The whole file as lines; the open message when it cannot be read.
    LineList Read();
    // Replaces the file's whole content with the lines; the create message or
    // the stream write error when that fails, and the file is then as it was.
    void Write(const LineList& lines);
    // Writes the lines as a new file at `copyPath` beside the line file; false,
    // with nothing written, when a file is there already. The create message
    // or the stream write error when that fails.
    bool WriteCopy(const std::string& copyPath, const LineList& lines);

private:
    platform::FileSystem& files_;
    std::string path_;
    bool isDevice_;
    platform::WaitBudget budget_;
    std::optional<platform::FileLock> lock_;
};

// The whole file as lines, read without the lock (a write replaces the file
// in one step); the open message when it cannot be read.
LineList ReadLines(platform::FileSystem& files, const std::string& path);

// Replaces the file's whole content with the lines, under the lock.
void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines);

// Creates the file holding only the title line when no file is at the path.
void EnsureLineFile(platform::FileSystem& files, const std::string& path);

// The same, then the lines the file holds: one operation under the lock.
LineList EnsureAndReadLines(platform::FileSystem& files, const std::string& path);

// The lines as a read of the file that holds their bytes gives them: the
// same list, unless a line of it holds a line end of its own.
LineList AsReadBack(LineList lines);

}  // namespace mzb::linefile
