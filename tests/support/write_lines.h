#pragma once

#include <string>

#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "platform/system.h"
#include "platform/waiting.h"

namespace mzb::testing {

// Replaces the file's whole content with the lines, as one operation: how a
// test gives a line file the lines it needs, the way the module writes them.
inline void WriteLines(platform::System& files, const std::string& path, const linefile::LineList& lines,
                       platform::WaitBudget& budget) {
    linefile::LineFileHold(files, path, budget).Replace(lines);
}

}  // namespace mzb::testing
