#include "refhost/check/language.h"

#include <windows.h>

#include <vector>

#include "refhost/check/texts.h"
#include "refhost/files/wide_text.h"
#include "refhost/src/reporting/text_style.h"

namespace mzb::check {

namespace {

namespace files = refhost::files;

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

// The text with every place for an insert ("%1", "%2!s!") filled.
std::string Inserted(const std::string& text, const std::string& insert) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size() || text[i + 1] < '1' || text[i + 1] > '9') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end < text.size() && text[end] == '!') {
            const std::size_t close = text.find('!', end + 1);
            if (close != std::string::npos) end = close + 1;
        }
        out += insert;
        i = end - 1;
    }
    return out;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 0x20 || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace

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
    return Filled(Utf8FromCp1252(language == Language::German ? phrase.german : phrase.english),
                  std::vector<std::string>(values));
}

std::string SayCount(const Counted& counted, long long count, Language language,
                     std::initializer_list<std::string> values) {
    std::vector<std::string> filled = {std::to_string(count)};
    filled.insert(filled.end(), values.begin(), values.end());
    const Phrase& phrase = count == 1 ? counted.one : counted.many;
    return Filled(Utf8FromCp1252(language == Language::German ? phrase.german : phrase.english), filled);
}

std::string SystemErrorText(unsigned long code, Language language, const std::string& subject) {
    const WORD primary = language == Language::German ? LANG_GERMAN : LANG_ENGLISH;
    for (const DWORD languageId : {static_cast<DWORD>(MAKELANGID(primary, SUBLANG_DEFAULT)), DWORD{0}}) {
        wchar_t text[1024] = {};
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                            languageId, text, sizeof text / sizeof text[0], nullptr);
        if (length > 0) {
            const std::string utf8 = files::Narrow(std::wstring_view(text, length), files::Encoding::Utf8);
            return Trimmed(Inserted(utf8, subject.empty() ? Say(texts::kTheFile, language) : subject));
        }
    }
    return std::to_string(code);
}

}  // namespace mzb::check
