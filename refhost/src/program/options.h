#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "refhost/src/calling/x87.h"

namespace mzb::refhost {

struct Options {
    std::vector<std::string> scenarios;
    std::string module{facts::kModuleName};  // what "load" without a path loads
    std::string outputFolder;                // empty: everything to standard output
    std::string programForModule;            // what the module's GetModuleFileNameA(NULL) gives; empty: the truth
    bool csv = false;
    bool callTimes = false;  // in the CSV rows
    bool utf8 = false;
    bool inspect = false;  // load shows the module's face: exports, imports, version, patches
    bool resetWork = false;
    bool strict = false;
    std::uint16_t controlWord = x87::kDefaultModuleControlWord;  // in force before the first load
    bool help = false;
};

// CommandLineError when the command line is wrong.
Options ParseOptions(const std::vector<std::string>& arguments);

// The options a host started by "spawn" gets from this one: the module, the
// control word, the host program the module sees, the output form and
// --strict; never --reset-work or --out, since it shares the host folder and
// its output is captured.
std::vector<std::string> ChildOptions(const Options& options);

std::string Usage();

}  // namespace mzb::refhost
