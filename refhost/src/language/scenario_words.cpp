#include "refhost/src/language/scenario_words.h"

#include "refhost/src/language/host_errors.h"

namespace mzb::refhost {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<Token> SplitLine(std::string_view line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && (IsSpace(line[at]) || line[at] == '\r')) ++at;
        if (at >= line.size() || line[at] == '#') break;
        Token token;
        while (at < line.size() && !IsSpace(line[at]) && line[at] != '\r') {
            const char c = line[at];
            if (c != '"') {
                if (c == '=' && token.equals == std::string::npos) token.equals = token.text.size();
                token.text += c;
                ++at;
                continue;
            }
            token.quoted = true;
            ++at;
            while (true) {
                if (at >= line.size()) throw ScenarioError(lineNumber, "unterminated quote");
                const char q = line[at];
                if (q == '"') {
                    ++at;
                    break;
                }
                if (q == '\\' && at + 1 < line.size() && (line[at + 1] == '\\' || line[at + 1] == '"')) {
                    token.text += line[at + 1];
                    at += 2;
                } else if (q == '\\' && at + 1 < line.size() && line[at + 1] == 'x') {
                    const int high = at + 2 < line.size() ? HexValue(line[at + 2]) : -1;
                    const int low = at + 3 < line.size() ? HexValue(line[at + 3]) : -1;
                    if (high < 0 || low < 0) throw ScenarioError(lineNumber, "\\x needs two hex digits");
                    token.text += static_cast<char>(high * 16 + low);
                    at += 4;
                } else {
                    token.text += q;
                    ++at;
                }
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace mzb::refhost
