#pragma once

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

// The lines as a read of the file that holds their bytes gives them: the
// same list, unless a line of it holds a line end of its own.
LineList AsReadBack(LineList lines);

}  // namespace mzb::linefile
