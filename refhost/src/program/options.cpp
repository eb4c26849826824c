#include "refhost/src/program/options.h"

#include <cstdlib>

#include "refhost/src/calling/x87.h"
#include "refhost/src/language/host_errors.h"
#include "refhost/src/reporting/hex_text.h"

namespace mzb::refhost {

std::string Usage() {
    return "usage: refhost [options] SCENARIO...\n"
           "Runs each scenario file against the module and prints what the host sees.\n"
           "  --dll PATH     the module that \"load\" loads (default " +
           std::string(facts::kModuleName) +
           "\n"
           "                 in the host folder; a relative path lies in the host folder)\n"
           "  --out DIR      write each scenario's output to DIR\\NAME.out\n"
           "  --host-program PATH\n"
           "                 what the module's GetModuleFileNameA(NULL) gives: the host\n"
           "                 program as the module sees it, whose folder is its host folder\n"
           "  --csv          CSV records instead of the table\n"
           "  --call-times   with --csv, a row's text is when its call began and ended:\n"
           "                 microseconds of the machine's monotonic clock, one for all\n"
           "                 processes\n"
           "  --utf8         show Windows-1252 texts as UTF-8 instead of \\xNN escapes\n"
           "  --inspect      load also shows the module's name, exports, imports and\n"
           "                 version, its patched imports and the control word after it\n"
           "  --fpu WORD     the x87 control word before the first load (default " +
           Hex16(x87::kDefaultModuleControlWord) +
           ")\n"
           "  --reset-work   before each scenario, remove what earlier ones left in the\n"
           "                 host folder and give it an empty Data folder\n"
           "  --strict       exit with 3 when a contract breach or an exception other\n"
           "                 than the module's error was seen\n";
}

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) return false;
            into = arguments[++i];
            return true;
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--call-times") {
            options.callTimes = true;
        } else if (argument == "--utf8") {
            options.utf8 = true;
        } else if (argument == "--inspect") {
            options.inspect = true;
        } else if (argument == "--reset-work") {
            options.resetWork = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--dll") {
            if (!value(options.module)) throw CommandLineError("--dll needs a path");
        } else if (argument == "--host-program") {
            if (!value(options.programForModule)) throw CommandLineError("--host-program needs a path");
        } else if (argument == "--out") {
            if (!value(options.outputFolder)) throw CommandLineError("--out needs a folder");
        } else if (argument == "--fpu") {
            std::string text;
            if (!value(text)) throw CommandLineError("--fpu needs a control word");
            char* end = nullptr;
            const unsigned long word = std::strtoul(text.c_str(), &end, 0);
            if (text.empty() || *end != '\0' || word > 0xFFFF) throw CommandLineError("bad control word " + text);
            options.controlWord = static_cast<std::uint16_t>(word);
        } else if (!argument.empty() && argument[0] == '-') {
            throw CommandLineError("unknown option " + argument);
        } else {
            options.scenarios.push_back(argument);
        }
    }
    if (options.scenarios.empty() && !options.help) throw CommandLineError("no scenario given");
    if (options.callTimes && !options.csv) throw CommandLineError("--call-times needs --csv");
    return options;
}

std::vector<std::string> ChildOptions(const Options& options) {
    std::vector<std::string> child = {"--dll", options.module, "--fpu", Hex16(options.controlWord)};
    if (!options.programForModule.empty()) child.insert(child.end(), {"--host-program", options.programForModule});
    if (options.csv) child.push_back("--csv");
    if (options.callTimes) child.push_back("--call-times");
    if (options.utf8) child.push_back("--utf8");
    if (options.inspect) child.push_back("--inspect");
    if (options.strict) child.push_back("--strict");
    return child;
}

}  // namespace mzb::refhost
