/*
 * Turns the arguments of a start into either a user's options or the role of a copy of the
 * program. ParseCheckOptions first splits the arguments at stray quotes, then looks for a usable
 * language, and only then reads them left to right, so that an error thrown at any argument
 * already carries that language. RoleOf takes its arguments as they come, without the split.
 */
#include "refhost/check/check_options.h"

#include "refhost/check/copies.h"
#include "refhost/check/texts.h"

namespace mzb::check {

namespace {

bool IsRole(const std::string& option) {
    return option == copies::kWriterOption || option == copies::kLeftoverOption || option == copies::kOpenOption ||
           option == copies::kLoaderOption || option == copies::kCheckOption;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = text.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(" \t", end);
    }
    return words;
}

// Each argument up to a double quote in it, and what follows the quote as
// arguments of their own. A path never holds a quote.
std::vector<std::string> EndedAtQuotes(const std::vector<std::string>& arguments) {
    std::vector<std::string> ended;
    for (const std::string& argument : arguments) {
        const std::size_t quote = argument.find('"');
        if (quote == std::string::npos) {
            ended.push_back(argument);
            continue;
        }
        ended.push_back(argument.substr(0, quote));
        // The rest may hold further quotes, so its words go through the same split: a"b"c d gives
        // a, then b, c and d. Each round works on a shorter text, so the recursion ends.
        for (const std::string& word : EndedAtQuotes(Words(argument.substr(quote + 1)))) {
            // A quote that begins a word leaves an empty piece, which would fail as a second
            // folder once one is set.
            if (!word.empty()) ended.push_back(word);
        }
    }
    return ended;
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::optional<Language> LanguageNamed(const std::string& name) {
    if (Lowered(name) == "de") return Language::German;
    if (Lowered(name) == "en") return Language::English;
    return std::nullopt;
}

// The language asked for anywhere on the command line, so that what is
// wrong with it is told in that language.
std::optional<Language> LanguageAsked(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        // The first --lang with a known value decides: --lang fr --lang de still fails at fr, but
        // the error carries German.
        if (Lowered(arguments[i]) == "--lang" && LanguageNamed(arguments[i + 1]))
            return LanguageNamed(arguments[i + 1]);
    }
    return std::nullopt;
}

}  // namespace

CheckOptions ParseCheckOptions(const std::vector<std::string>& given) {
    const std::vector<std::string> arguments = EndedAtQuotes(given);
    CheckOptions options;
    options.language = LanguageAsked(arguments);
    const auto fail = [&options](const Phrase& phrase, const std::string& value) {
        throw CheckOptionsError{&phrase, value, options.language};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& given = arguments[i];
        // Only what begins with a dash is lowered, so a folder keeps its case; an unknown option
        // is still reported as typed, through given.
        const std::string argument = !given.empty() && given[0] == '-' ? Lowered(given) : given;
        // An option where its value was to come: the value is missing.
        const bool last = i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0;
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--dll") {
            if (last) fail(texts::kNeedsPath, argument);
            // The increment consumes the value, so that the loop does not read it again as a
            // folder.
            options.module = arguments[++i];
        } else if (argument == "--lang") {
            if (last) fail(texts::kNeedsLanguage, argument);
            // The value is only checked here; options.language already holds the first usable one.
            const std::string& language = arguments[++i];
            if (!LanguageNamed(language)) fail(texts::kWrongLanguage, language);
        } else if (!argument.empty() && argument[0] == '-') {
            fail(texts::kUnknownOption, given);
        } else if (options.folder.empty()) {
            options.folder = argument;
        } else {
            fail(texts::kOneFolder, argument);
        }
    }
    return options;
}

std::optional<Role> RoleOf(const std::vector<std::string>& arguments) {
    // A role counts only as the first argument and in its exact spelling, unlike the user's
    // options.
    if (arguments.empty() || !IsRole(arguments[0])) return std::nullopt;
    return Role{arguments[0], std::vector<std::string>(arguments.begin() + 1, arguments.end())};
}

}  // namespace mzb::check
