#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

struct ScriptLine {
    int line = 0;
    std::string text;  // the command as written, for the output
    Action run;
};
using Script = std::vector<ScriptLine>;

// The whole scenario, checked for syntax before anything runs. ScenarioError
// with the line number for the first bad line.
Script ParseScenario(std::string_view source);

// Runs the lines in order, announcing each. A SystemError of a command is
// shown as a host notice and the script goes on; a ScenarioError gets the
// line number of its command and ends the script.
void RunScript(const Script& script, HostParts& host);

}  // namespace mzb::refhost
