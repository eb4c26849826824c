#pragma once

#include <optional>
#include <string>

#include "linefile/line_list.h"
#include "platform/file_system.h"
#include "platform/temporary_file.h"
#include "platform/waiting.h"

namespace mzb::linefile {

// One operation on a line file. From its first read to its write it holds
// the file's temporary file, which keeps every other process using the
// module on the same file waiting; and it waits for other programs that hold
// the file, within one bound for the whole operation. A path that names a
// device is never opened: it gives the open or the create message.
class LineFileAccess {
public:
    // Takes the temporary file; the open message when another process holds
    // it for longer than the bound.
    LineFileAccess(platform::FileSystem& files, std::string path);

    const std::string& Path() const { return path_; }
    // Whether the line file is there as a file.
    bool Exists();
    // The whole file as lines; the open message when it cannot be read.
    LineList Read();
    // Replaces the file's whole content with the lines; the create message or
    // the stream write error when that fails, and the file is then as it was.
    // Ends the hold on the file.
    void Write(const LineList& lines);
    // What a copy of the lines became.
    struct CopyOutcome {
        bool written;          // false: a file is at the copy's path, and nothing was written
        bool lineFileChanged;  // by another process while the file was let go
    };
    // Writes the lines as a new file at `copyPath` beside the line file,
    // through the line file's temporary file, which lets go of the file for
    // a moment; then takes it again for the rest of the operation. The
    // create message or the stream write error when that fails.
    CopyOutcome WriteCopy(const std::string& copyPath, const LineList& lines);

private:
    void TakeTemporary();
    // Writes the bytes to `target` through the temporary file, which is let go.
    platform::ReplaceResult Replace(const std::string& target, std::string_view bytes, platform::Existing existing);

    platform::FileSystem& files_;
    std::string path_;
    bool isDevice_;
    platform::WaitBudget budget_;
    std::optional<platform::TemporaryFile> temporary_;
    platform::Status unavailable_;  // why there is no temporary file, when it cannot be made
};

// The whole file as lines, read without taking the temporary file (a write replaces the file
// in one step); the open message when it cannot be read.
LineList ReadLines(platform::FileSystem& files, const std::string& path);

// Replaces the file's whole content with the lines, as one operation.
void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines);

// Creates the file holding only the title line when no file is at the path,
// then the lines the file holds: one operation.
LineList EnsureAndReadLines(platform::FileSystem& files, const std::string& path);

// The lines as a read of the file that holds their bytes gives them: the
// same list, unless a line of it holds a line end of its own.
LineList AsReadBack(LineList lines);

}  // namespace mzb::linefile
