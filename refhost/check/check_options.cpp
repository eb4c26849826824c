/*
 * Turns the command line into one CheckOptions, from left to right. A role counts only as the
 * first argument, and what follows it is passed on unparsed. Otherwise the options and a single
 * folder may come in any order, and the first mistake ends the parse with a CommandLineError.
 */
#include "check_options.h"

#include "copies.h"
#include "host_errors.h"

namespace mzb::check {

namespace {

bool IsRole(const std::string& option) {
    return option == copies::kWriterOption || option == copies::kLeftoverOption || option == copies::kOpenOption;
}

}  // namespace

CheckOptions ParseCheckOptions(const std::vector<std::string>& arguments) {
    CheckOptions options;
    if (!arguments.empty() && IsRole(arguments[0])) {
        options.role = arguments[0];
        options.roleArguments.assign(arguments.begin() + 1, arguments.end());
        return options;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&](const char* what) {
            // Takes the next argument as it stands and moves i past it, so "--dll --help" makes
            // --help the module's path. With nothing left it throws: a lone --lang gives "--lang
            // needs de or en".
            if (i + 1 >= arguments.size()) throw refhost::CommandLineError(argument + " needs " + what);
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--dll") {
            options.module = value("a path");
        } else if (argument == "--lang") {
            const std::string language = value("de or en");
            if (language == "de") options.language = Language::German;
            else if (language == "en") options.language = Language::English;
            else throw refhost::CommandLineError("--lang takes de or en, not " + language);
        } else if (!argument.empty() && argument[0] == '-') {
            throw refhost::CommandLineError("unknown option " + argument);
        } else if (options.folder.empty()) {
            options.folder = argument;
        } else {
            throw refhost::CommandLineError("one folder only, not also " + argument);
        }
    }
    return options;
}

}  // namespace mzb::check
