#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_parts.h"

namespace mzb::refhost {

// One word of a scenario line. Quoted parts are unescaped (\xNN, \\, \") and
// joined with the unquoted ones, as a shell does.
struct Token {
    std::string text;
    bool quoted = false;                     // some part of it was in quotes
    std::size_t equals = std::string::npos;  // first '=' outside quotes
};

// The words of one line, up to a '#' that begins a word outside quotes.
// ScenarioError for an unterminated quote or a bad escape.
std::vector<Token> SplitLine(std::string_view line, int lineNumber);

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
