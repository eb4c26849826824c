#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "linefile/line_list.h"
#include "platform/file_system.h"

namespace mzb::linefile {

// The whole file as lines; the open message when it cannot be read.
LineList ReadLines(platform::FileSystem& files, const std::string& path);

// Replaces the file's whole content with the lines; the create message or
// the stream write error when that fails, and the file is then as it was.
void WriteLines(platform::FileSystem& files, const std::string& path, const LineList& lines);

// Creates the file holding only the title line when no file is at the path.
void EnsureLineFile(platform::FileSystem& files, const std::string& path);

// Called with the new line count before the lines are written back.
using CountAnnouncer = std::function<void(std::int32_t count)>;

// A file after a change, as one operation made it.
struct ChangedFile {
    std::int32_t count;  // the line count of the changed list
    LineList lines;      // the lines as the file now holds them (as a new read would give them)
};

// The lines as a read of the file that holds their bytes gives them: the
// same list, unless a line of it holds a line end of its own.
LineList AsReadBack(LineList lines);

// Appends a line unless the file is full: with lineLimit above 1 it holds at
// most lineLimit lines. composeLine runs only when the line fits. Nothing
// when the file is full (nothing written).
std::optional<ChangedFile> AppendEntry(platform::FileSystem& files, const std::string& path, std::int32_t lineLimit,
                                       const std::function<std::string()>& composeLine,
                                       const CountAnnouncer& announceCount);

// Removes the last line unless only the title line or nothing is left, and
// writes the file back in any case.
ChangedFile RemoveLastEntry(platform::FileSystem& files, const std::string& path, const CountAnnouncer& announceCount);

}  // namespace mzb::linefile
