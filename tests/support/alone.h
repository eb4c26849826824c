#pragma once

#include <string>

#include "linefile/line_file.h"
#include "platform/waiting.h"
#include "support/write_lines.h"

namespace mzb::testing {

// The line file operations as a step makes one of them alone, with a wait
// budget of its own.
inline linefile::LineList ReadLinesAlone(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    return linefile::ReadLines(files, path, budget);
}

inline void WriteLinesAlone(platform::System& files, const std::string& path, const linefile::LineList& lines) {
    platform::WaitBudget budget(files);
    WriteLines(files, path, lines, budget);
}

inline linefile::LineList EnsureAndReadAlone(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    return linefile::EnsureAndReadLines(files, path, budget);
}

}  // namespace mzb::testing
