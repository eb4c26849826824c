#include "refhost/src/language/scenario.h"

#include <memory>

#include "refhost/files/lines.h"
#include "refhost/src/language/commands.h"
#include "refhost/src/language/scenario_args.h"
#include "refhost/src/language/scenario_words.h"

namespace mzb::refhost {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string_view line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && IsSpace(line[begin])) ++begin;
    while (end > begin && (IsSpace(line[end - 1]) || line[end - 1] == '\r')) --end;
    return std::string(line.substr(begin, end - begin));
}

// The command text as shown: the line without its comment.
std::string CommandText(std::string_view line) {
    bool inQuotes = false;
    bool wordStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size()) ++i;
            else if (c == '"') inQuotes = false;
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == '#' && wordStart) {
            return Trimmed(line.substr(0, i));
        }
        wordStart = !inQuotes && IsSpace(c);
    }
    return Trimmed(line);
}

// Script lines from `lines[at]` up to the matching "end" (or the end of the file for the top level).
Script ParseBlock(const std::vector<std::string_view>& lines, std::size_t& at, int openedAt) {
    Script script;
    while (at < lines.size()) {
        const int lineNumber = static_cast<int>(at) + 1;
        const std::string_view line = lines[at++];
        std::vector<Token> tokens = SplitLine(line, lineNumber);
        if (tokens.empty()) continue;
        const std::string name = tokens[0].text;
        if (tokens[0].quoted) throw ScenarioError(lineNumber, "a command is a plain word");
        if (name == "end") {
            if (openedAt == 0) throw ScenarioError(lineNumber, "end without repeat");
            if (tokens.size() > 1) throw ScenarioError(lineNumber, "unexpected \"" + tokens[1].text + "\"");
            return script;
        }
        ScriptLine scriptLine;
        scriptLine.line = lineNumber;
        scriptLine.text = CommandText(line);
        Args args(std::move(tokens), lineNumber);
        if (name == "repeat") {
            const long long count = args.Integer("count", 0, 1000000);
            args.End();
            auto body = std::make_shared<Script>(ParseBlock(lines, at, lineNumber));
            scriptLine.run = [count, body](HostParts& host) {
                for (long long i = 0; i < count; ++i) RunScript(*body, host);
            };
        } else {
            const Command* command = FindCommand(name);
            if (command == nullptr) throw ScenarioError(lineNumber, "unknown command \"" + name + "\"");
            scriptLine.run = command->parse(args);
        }
        script.push_back(std::move(scriptLine));
    }
    if (openedAt != 0) throw ScenarioError(openedAt, "repeat without end");
    return script;
}

}  // namespace

Script ParseScenario(std::string_view source) {
    std::vector<std::string_view> lines;
    for (const Line& line : SplitLines(source)) lines.push_back(line.text);
    std::size_t at = 0;
    return ParseBlock(lines, at, 0);
}

void RunScript(const Script& script, HostParts& host) {
    for (const ScriptLine& line : script) {
        host.report.Command(line.text);
        try {
            line.run(host);
        } catch (const SystemError& error) {
            host.report.Notice(NoticeKind::Host, "", "", host.style.Plain(error.what()));
        } catch (const ScenarioError& error) {
            if (error.line() != 0) throw;
            throw ScenarioError(line.line, error.what());
        }
    }
}

}  // namespace mzb::refhost
