#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The check speaks German or English, by the user's language or the command
// line. Its texts are Windows-1252 bytes; what it prints is UTF-8.
namespace mzb::check {

enum class Language { German, English };

// German when the user's interface language is German, else English.
Language UserLanguage();

// One text of the check in both languages; "{1}", "{2}", ... stand for
// values filled in.
struct Phrase {
    std::string_view german;
    std::string_view english;
};

// A text that depends on a count: for one, and for any other number.
struct Counted {
    Phrase one;
    Phrase many;
};

// The phrase in the language, its values filled in (UTF-8, as given).
std::string Say(const Phrase& phrase, Language language, std::initializer_list<std::string> values = {});
// The form for the count, which is "{1}"; the values are "{2}", "{3}", ...
std::string SayCount(const Counted& counted, long long count, Language language,
                     std::initializer_list<std::string> values = {});

// Windows-1252 bytes as UTF-8.
std::string Utf8FromCp1252(std::string_view text);

}  // namespace mzb::check
