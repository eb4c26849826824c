#pragma once

#include <string>

namespace mzb::refhost {

// The path of this process's own program, as the system gives it.
std::string ThisProgramPath();

// The folder of a path, ending in its separator; empty for a bare name.
std::string FolderOfPath(const std::string& path);

}  // namespace mzb::refhost
