#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mzb::refhost {

// One argument as the C runtime's command-line parser reads it back:
// quoted when it is empty or holds a space, a tab or a quote, with the
// backslashes before a quote doubled.
std::string QuoteArgument(std::string_view argument);

// A program and its arguments as one command line.
std::string CommandLine(const std::vector<std::string>& arguments);

}  // namespace mzb::refhost
