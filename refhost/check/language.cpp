/*
 * Chooses the check's language and turns its Windows-1252 phrases into UTF-8 with their values
 * filled in.
 */
#include "language.h"

#include <windows.h>

#include <vector>

#include "text_style.h"

namespace mzb::check {

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::German : Language::English;
}

std::string Utf8FromCp1252(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) out += c;
        else out += refhost::Cp1252ToUtf8(byte);
    }
    return out;
}

std::string Say(const Phrase& phrase, Language language, std::initializer_list<std::string> values) {
    // Only the phrase is converted; the values are UTF-8 already and would be garbled by a second
    // conversion.
    const std::string text = Utf8FromCp1252(language == Language::German ? phrase.german : phrase.english);
    const std::vector<std::string> filled(values);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only "{1}" to "{9}" are placeholders. One without a value vanishes, and braces inside a
        // value stay as they are, because the scan runs over the phrase alone.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < filled.size()) out += filled[index];
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace mzb::check
