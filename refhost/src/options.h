#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mzb::refhost {

struct Options {
    std::vector<std::string> scenarios;
    std::string module = "Merkzeilenbank_t.dll";  // what "load" without a path loads
    std::string outputFolder;                     // empty: everything to standard output
    bool csv = false;
    bool utf8 = false;
    bool resetWork = false;
    bool strict = false;
    std::uint16_t controlWord = 0x0A7F;  // in force before the first load
    bool help = false;
};

// The options, or a reason why the command line is wrong.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

// The options a host started by "spawn" gets from this one: the module, the
// control word, the output form and --strict; never --reset-work or --out,
// since it shares the host folder and its output is captured.
std::vector<std::string> ChildOptions(const Options& options);

extern const char* const kUsage;

}  // namespace mzb::refhost
