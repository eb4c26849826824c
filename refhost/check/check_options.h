#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language.h"

namespace mzb::check {

// The command line: [FOLDER] [--dll PATH] [--lang de|en]; or, in a copy of
// the check, the option of its role and the role's arguments.
struct CheckOptions {
    std::string folder;  // empty: the user's folder for temporary files
    std::string module;  // empty: the DLL beside the program
    std::optional<Language> language;
    bool help = false;
    std::string role;  // empty: the checks
    std::vector<std::string> roleArguments;
};

// refhost::CommandLineError when the command line is wrong.
CheckOptions ParseCheckOptions(const std::vector<std::string>& arguments);

}  // namespace mzb::check
