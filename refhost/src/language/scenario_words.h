#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a scenario line, below both the script and the arguments
// that its commands read.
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

}  // namespace mzb::refhost
