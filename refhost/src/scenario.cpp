/*
 * Compiles scenario text into a list of actions and runs them against a host. ParseScenario cuts
 * the source into lines, ParseBlock splits each into tokens and looks up the parser for its first
 * word, and that parser checks the arguments and returns a closure holding the parsed values.
 * Nothing touches the host until RunScript calls the closures in order, so a syntax error on the
 * last line stops the scenario before its first command. Repeat blocks are parsed recursively and
 * run through RunScript again.
 */
#include "scenario.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "scenario_args.h"
#include "scenario_desktop_commands.h"

namespace mzb::refhost {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit; SplitLine relies on the negative
// value to detect a bad \x escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves out '\r', which SplitLine and Trimmed test for themselves to cope with CRLF line ends.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The pins a scenario names, as the calling contract defines them.
struct PinName {
    std::string_view name;
    int pin;
    bool isText;
};
// Names are compared exactly, including case and the leading sign. The pin number is the index
// handed to the host, and isText decides whether the value is kept as text or parsed as a number.
constexpr std::array<PinName, 8> kInputPins = {{
    {"$E1", 0, true},
    {"|Add/Sub", 1, false},
    {"/RST", 2, false},
    {"$WtDtZtPos", 3, true},
    {"maxZeilen", 4, false},
    {"U/D", 5, false},
    {"|CLK", 6, false},
    {"$PfadDatei", 7, true},
}};

// Highest index accepted, inclusive, by in, set, slot and show.
constexpr long long kLastEntry = 100;

// Splits the token at its first unquoted '=', so later ones belong to the value. A pin can be
// given by name or by index, but only a name can make it a text pin: $PfadDatei=12 stores the text
// "12", while 7=12 stores the number 12.
InputAssignment ParseAssignment(const Args& args, const Token& token) {
    // Fail must not return: the substr calls below need a real position in equals.
    if (token.equals == std::string::npos) args.Fail("expected PIN=VALUE, found \"" + token.text + "\"");
    const std::string pinText = token.text.substr(0, token.equals);
    const std::string valueText = token.text.substr(token.equals + 1);
    InputAssignment assignment;
    const PinName* named = nullptr;
    for (const PinName& pin : kInputPins) {
        if (pin.name == pinText) named = &pin;
    }
    if (named != nullptr) {
        assignment.pin = named->pin;
        assignment.isText = named->isText;
    } else {
        assignment.pin = static_cast<int>(args.ParseInteger(pinText, "input", 0, kLastEntry));
    }
    if (assignment.isText) {
        assignment.text = valueText;
    } else {
        // The flag covers the whole token, so quotes around the pin name are refused here as well
        // as quotes around the value.
        if (token.quoted) args.Fail("input " + pinText + " takes a number");
        assignment.number = args.Value(valueText);
    }
    return assignment;
}

ClockReading ParseClock(Args& args) {
    const std::string date = args.Word("date YYYY-MM-DD");
    const std::string time = args.Word("time HH:MM:SS[.mmm]");
    ClockReading reading;
    char extra = 0;
    // The trailing %c catches leftovers: 2024-01-15 converts three fields, while 2024-01-15x
    // converts four and is refused.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &reading.year, &reading.month, &reading.day, &extra) != 3 ||
        reading.year < 1601 || reading.year > 30827 || reading.month < 1 || reading.month > 12 || reading.day < 1 ||
        reading.day > 31) {
        args.Fail("bad date \"" + date + "\"");
    }
    // Three fields mean a time without milliseconds, four a time with them. A fifth is a character
    // after the milliseconds, so 08:30:00.2505 is refused.
    int fields = std::sscanf(time.c_str(), "%2d:%2d:%2d.%3d%c", &reading.hour, &reading.minute, &reading.second,
                             &reading.millisecond, &extra);
    if (fields == 3) reading.millisecond = 0;
    // The lower bounds are needed because %2d also accepts a sign: "-5" would be read as hour -5.
    if ((fields != 3 && fields != 4) || reading.hour > 23 || reading.minute > 59 || reading.second > 59 ||
        reading.hour < 0 || reading.minute < 0 || reading.second < 0 || reading.millisecond < 0) {
        args.Fail("bad time \"" + time + "\"");
    }
    return reading;
}

using CommandParser = Action (*)(Args&);

// Like the other parsers, reads its words in order and captures the results by value, because args
// is gone by the time the action runs. Without a path the host gets an empty one, which stands for
// the default module.
Action ParseLoad(Args& args) {
    std::string path;
    if (!args.AtEnd()) path = args.Word("path");
    args.End();
    return [path](ScenarioHost& host) { host.Load(path); };
}

Action ParsePin(Args& args) {
    const std::string kind = args.Word("input or output");
    // Checked before the conversion below, which would otherwise turn every word but "input" into
    // an output pin.
    if (kind != "input" && kind != "output") args.Fail("expected input or output, found \"" + kind + "\"");
    const int channel = static_cast<int>(args.Integer("channel", 0, 255));
    const bool dump = args.TakeKeyword("dump");
    args.End();
    const PinKind pinKind = kind == "input" ? PinKind::Input : PinKind::Output;
    return [pinKind, channel, dump](ScenarioHost& host) { host.QueryPin(pinKind, channel, dump); };
}

Action ParseInstance(Args& args) {
    const std::string id = args.Word("instance id");
    if (id.empty() || id[0] == '@') args.Fail("an instance id is a plain word");
    // Stays empty when no number is written, so the host can tell a missing number from an
    // explicit 0.
    std::optional<RawExtended> number;
    if (!args.AtEnd()) number = args.Value(args.Word("instance number"));
    args.End();
    return [id, number](ScenarioHost& host) { host.DeclareInstance(id, number); };
}

Action ParseUse(Args& args) {
    const std::string id = args.Word("instance id");
    args.End();
    return [id](ScenarioHost& host) { host.UseInstance(id); };
}

// Keeps the assignments in written order and does not merge them: a pin named twice reaches the
// host as two entries. At least one is required.
Action ParseIn(Args& args) {
    const std::string id = args.InstancePrefix();
    std::vector<InputAssignment> inputs;
    while (!args.AtEnd()) inputs.push_back(ParseAssignment(args, args.Take("PIN=VALUE")));
    if (inputs.empty()) args.Fail("missing PIN=VALUE");
    return [id, inputs](ScenarioHost& host) { host.SetInputs(id, inputs); };
}

Action ParseSet(Args& args) {
    const std::string id = args.InstancePrefix();
    const ArrayKind array = args.Array();
    const int index = static_cast<int>(args.Integer("index", 0, kLastEntry));
    const RawExtended value = args.Value(args.Word("value"));
    args.End();
    return [id, array, index, value](ScenarioHost& host) { host.SetEntry(id, array, index, value); };
}

Action ParseSlot(Args& args) {
    const std::string id = args.InstancePrefix();
    const int index = static_cast<int>(args.Integer("slot", 0, kLastEntry));
    const std::string what = args.Word("null or buffer");
    if (what != "null" && what != "buffer") args.Fail("expected null or buffer, found \"" + what + "\"");
    args.End();
    const bool null = what == "null";
    return [id, index, null](ScenarioHost& host) { host.SetSlot(id, index, null); };
}

// Unlike the in command, accepts an empty list and passes it on to the host.
Action ParseShow(Args& args) {
    const std::string id = args.InstancePrefix();
    const ArrayKind array = args.Array();
    std::vector<int> indexes;
    while (!args.AtEnd()) indexes.push_back(static_cast<int>(args.Integer("index", 0, kLastEntry)));
    return [id, array, indexes](ScenarioHost& host) { host.ShowEntries(id, array, indexes); };
}

Action ParseSimStart(Args& args) {
    const std::vector<std::string> ids = args.InstanceList();
    return [ids](ScenarioHost& host) { host.SimStart(ids); };
}

Action ParseStep(Args& args) {
    int count = 1;
    // The count is optional and recognised by a leading digit: "step brief" runs one step, "step
    // 10 brief" ten. An instance id that begins with a digit therefore needs a count in front of
    // it, or it is taken for the count itself.
    if (!args.AtEnd() && !args.Peek().text.empty() && args.Peek().text[0] >= '0' && args.Peek().text[0] <= '9') {
        count = static_cast<int>(args.Integer("count", 1, 1000000));
    }
    const bool brief = args.TakeKeyword("brief");
    const std::vector<std::string> ids = args.InstanceList();
    return [count, brief, ids](ScenarioHost& host) { host.Step(count, brief, ids); };
}

Action ParseSimStop(Args& args) {
    const bool garbage = args.TakeKeyword("garbage");
    args.End();
    return [garbage](ScenarioHost& host) { host.SimStop(garbage); };
}

Action ParseFpu(Args& args) {
    // The range check keeps the value within 16 bits, so the cast loses nothing.
    const auto word = static_cast<std::uint16_t>(args.Integer("control word", 0, 0xFFFF));
    args.End();
    return [word](ScenarioHost& host) { host.SetControlWord(word); };
}

Action ParseStack(Args& args) {
    const int offset = static_cast<int>(args.Integer("stack offset", 0, 12));
    // The range alone would let values such as 6 through; the offset has to stay a multiple of
    // four bytes.
    if (offset % 4 != 0) args.Fail("the stack offset is 0, 4, 8 or 12");
    args.End();
    return [offset](ScenarioHost& host) { host.SetStackOffset(offset); };
}

Action ParseClockCommand(Args& args) {
    const std::string what = args.Word("set, advance or real");
    if (what == "set") {
        const ClockReading reading = ParseClock(args);
        args.End();
        return [reading](ScenarioHost& host) { host.ClockSet(reading); };
    }
    if (what == "advance") {
        const std::int64_t milliseconds = args.DurationSum();
        return [milliseconds](ScenarioHost& host) { host.ClockAdvance(milliseconds); };
    }
    if (what == "real") {
        args.End();
        return [](ScenarioHost& host) { host.ClockReal(); };
    }
    // No return follows, so this too depends on Fail never coming back.
    args.Fail("expected set, advance or real, found \"" + what + "\"");
}

Action ParseWrite(Args& args) {
    const std::string path = args.Word("path");
    // SplitLine has already turned \xNN into raw bytes, so the text can contain zero bytes; keep
    // it in a std::string, which stores its length, rather than a C string.
    const std::string bytes = args.Word("text");
    args.End();
    return [path, bytes](ScenarioHost& host) { host.WriteBytes(path, bytes); };
}

// The method is a template argument, so each instantiation is an ordinary function that fits the
// CommandParser pointer in the table, and the closure needs to capture nothing but the path. The
// call still dispatches virtually.
template <void (ScenarioHost::*Command)(std::string_view)>
Action ParsePathCommand(Args& args) {
    const std::string path = args.Word("path");
    args.End();
    return [path](ScenarioHost& host) { (host.*Command)(path); };
}

Action ParseList(Args& args) {
    const std::string path = args.Word("path");
    ListMasking masking = ListMasking::Auto;
    // At most one of the two keywords is taken; if both are written, the second is left over for
    // End.
    if (args.TakeKeyword("masked")) masking = ListMasking::Masked;
    else if (args.TakeKeyword("unmasked")) masking = ListMasking::Unmasked;
    args.End();
    return [path, masking](ScenarioHost& host) { host.ListFolder(path, masking); };
}

Action ParseRelease(Args& args) {
    std::string path;
    // "release" and "release all" both leave the path empty, which asks the host to release every
    // held file.
    if (!args.AtEnd() && !args.TakeKeyword("all")) path = args.Word("path");
    args.End();
    return [path](ScenarioHost& host) { host.Release(path); };
}

Action ParseReadOnly(Args& args) {
    const std::string path = args.Word("path");
    const std::string state = args.Word("on or off");
    if (state != "on" && state != "off") args.Fail("expected on or off, found \"" + state + "\"");
    args.End();
    const bool readOnly = state == "on";
    return [path, readOnly](ScenarioHost& host) { host.SetReadOnly(path, readOnly); };
}

// Joins the words with single spaces, so spacing survives only inside quotes: echo a   "b  c" says
// "a b  c".
Action ParseEcho(Args& args) {
    std::string text;
    while (!args.AtEnd()) {
        if (!text.empty()) text += ' ';
        text += args.Word("text");
    }
    return [text](ScenarioHost& host) { host.Say(text); };
}

template <void (ScenarioHost::*Command)()>
Action ParseBare(Args& args) {
    args.End();
    return [](ScenarioHost& host) { (host.*Command)(); };
}

// Built once, on first use, then shared. "repeat" and "end" are absent because they need the
// surrounding lines, which a CommandParser does not receive; ParseBlock handles them itself.
const std::map<std::string, CommandParser, std::less<>>& CommandParsers() {
    static const std::map<std::string, CommandParser, std::less<>> kParsers = {
        {"load", ParseLoad},
        {"unload", ParseBare<&ScenarioHost::Unload>},
        {"reload", ParseBare<&ScenarioHost::Reload>},
        {"pins", ParseBare<&ScenarioHost::Pins>},
        {"pin", ParsePin},
        {"instance", ParseInstance},
        {"use", ParseUse},
        {"in", ParseIn},
        {"set", ParseSet},
        {"slot", ParseSlot},
        {"show", ParseShow},
        {"simstart", ParseSimStart},
        {"step", ParseStep},
        {"simstop", ParseSimStop},
        {"fpu", ParseFpu},
        {"stack", ParseStack},
        {"thread", ParseBare<&ScenarioHost::CheckNewThread>},
        {"clock", ParseClockCommand},
        {"write", ParseWrite},
        {"dump", ParsePathCommand<&ScenarioHost::DumpFile>},
        {"delete", ParsePathCommand<&ScenarioHost::DeletePath>},
        {"mkdir", ParsePathCommand<&ScenarioHost::MakeFolder>},
        {"rmdir", ParsePathCommand<&ScenarioHost::RemoveFolder>},
        {"list", ParseList},
        {"hold", ParseHold},
        {"release", ParseRelease},
        {"holds", ParseBare<&ScenarioHost::ShowHolds>},
        {"sleep", ParseSleep},
        {"spawn", ParseSpawn},
        {"kill", ParseKill},
        {"join", ParseJoin},
        {"readonly", ParseReadOnly},
        {"echo", ParseEcho},
    };
    return kParsers;
}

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
            // Skips the escaped character, so that \" does not end the quoted part.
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
        // Advances before any parsing, so a nested block starts on the line after its "repeat".
        const std::string_view line = lines[at++];
        std::vector<Token> tokens = SplitLine(line, lineNumber);
        if (tokens.empty()) continue;
        // A copy, because the tokens are moved into args below while the name is still needed.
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
            // The closure owns the body through a shared pointer, so copies of the action share
            // one parsed block. The body is parsed and checked even when the count is 0.
            auto body = std::make_shared<Script>(ParseBlock(lines, at, lineNumber));
            scriptLine.run = [count, body](ScenarioHost& host) {
                // Going through RunScript announces the inner commands again on every pass and
                // gives their errors their own line numbers.
                for (long long i = 0; i < count; ++i) RunScript(*body, host);
            };
        } else {
            const auto parser = CommandParsers().find(name);
            if (parser == CommandParsers().end()) throw ScenarioError(lineNumber, "unknown command \"" + name + "\"");
            scriptLine.run = parser->second(args);
        }
        script.push_back(std::move(scriptLine));
    }
    // Reports the line of the unclosed "repeat" rather than the end of the file, where the problem
    // only shows.
    if (openedAt != 0) throw ScenarioError(openedAt, "repeat without end");
    return script;
}

}  // namespace

// Quoted and unquoted pieces join into one token until a space: ab"c d"e gives abc de. An empty
// pair of quotes still makes a token, with empty text. Backslashes are special only inside quotes.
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
                // The position counts in the unescaped text, so ParseAssignment can cut there
                // directly: $PfadDatei="a=b" gives 10.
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
                // A final backslash in quotes has to be doubled: in "C:\" the last two characters
                // read as an escaped quote, and the line fails as unterminated.
                if (q == '\\' && at + 1 < line.size() && (line[at + 1] == '\\' || line[at + 1] == '"')) {
                    token.text += line[at + 1];
                    at += 2;
                } else if (q == '\\' && at + 1 < line.size() && line[at + 1] == 'x') {
                    // Out-of-range positions count as bad digits, so a line ending in "\x4 fails
                    // here instead of being read past its end. A valid \x41 gives 4 * 16 + 1 = 65,
                    // the letter A.
                    const int high = at + 2 < line.size() ? HexValue(line[at + 2]) : -1;
                    const int low = at + 3 < line.size() ? HexValue(line[at + 3]) : -1;
                    if (high < 0 || low < 0) throw ScenarioError(lineNumber, "\\x needs two hex digits");
                    token.text += static_cast<char>(high * 16 + low);
                    at += 4;
                } else {
                    // A backslash before any other character stays literal, so "C:\temp" needs no
                    // doubling.
                    token.text += q;
                    ++at;
                }
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Script ParseScenario(std::string_view source) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The comparison includes the size itself: a source that is empty or ends in a newline yields
    // one last empty line, which ParseBlock skips. The lines are views into the source, but the
    // finished script holds its own strings and may outlive it.
    while (start <= source.size()) {
        const std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(source.substr(start));
            break;
        }
        lines.push_back(source.substr(start, end - start));
        start = end + 1;
    }
    std::size_t at = 0;
    return ParseBlock(lines, at, 0);
}

void RunScript(const Script& script, ScenarioHost& host) {
    for (const ScriptLine& line : script) {
        host.Announce(line.text);
        try {
            line.run(host);
        } catch (const ScenarioError& error) {
            if (error.line() != 0) throw;
            throw ScenarioError(line.line, error.what());
        }
    }
}

}  // namespace mzb::refhost
