/*
 * Chooses the language and builds the texts shown in it. A phrase is first turned from
 * Windows-1252 into UTF-8 and only then filled, because the values are UTF-8 already and would be
 * garbled by a second conversion.
 */
#include "refhost/check/language.h"

#include <windows.h>

#include <vector>

#include "refhost/src/reporting/text_style.h"

namespace mzb::check {

namespace {

// Takes one digit only: "{10}" stays as it stands. A placeholder without a value disappears, and
// inserted values are not searched for placeholders again.
std::string Filled(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < values.size()) out += values[index];
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::German : Language::English;
}

std::string Utf8FromCp1252(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tested as unsigned: where char is signed, bytes from 0x80 up would be negative and pass
        // as ASCII.
        if (byte < 0x80) out += c;
        else out += refhost::Cp1252ToUtf8(byte);
    }
    return out;
}

std::string Say(const Phrase& phrase, Language language, std::initializer_list<std::string> values) {
    return Filled(Utf8FromCp1252(language == Language::German ? phrase.german : phrase.english),
                  std::vector<std::string>(values));
}

std::string SayCount(const Counted& counted, long long count, Language language,
                     std::initializer_list<std::string> values) {
    // The count takes "{1}", which moves the caller's values up by one. A count of 0 uses the form
    // for many.
    std::vector<std::string> filled = {std::to_string(count)};
    filled.insert(filled.end(), values.begin(), values.end());
    const Phrase& phrase = count == 1 ? counted.one : counted.many;
    return Filled(Utf8FromCp1252(language == Language::German ? phrase.german : phrase.english), filled);
}

}  // namespace mzb::check
