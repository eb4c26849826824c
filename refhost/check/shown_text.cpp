/*
 * Turns bytes of the module, paths and Windows error codes into UTF-8 for the check's output.
 * Bytes in the system code page go through wide text, and what must not be broken across lines is
 * passed to Whole. Error texts are fetched with their insert places unfilled, then filled and
 * trimmed so that they fit inside a sentence of texts.h.
 */
#include "refhost/check/shown_text.h"

#include <windows.h>

#include <cstdio>

#include "refhost/check/line_width.h"
#include "refhost/check/texts.h"
#include "refhost/files/wide_text.h"

namespace mzb::check {

namespace {

std::string Utf8FromSystemCodePage(std::string_view bytes) {
    namespace files = refhost::files;
    return files::Narrow(files::Wide(bytes), files::Encoding::Utf8);
}

std::string ControlName(unsigned char byte) {
    switch (byte) {
    case '\r': return "<CR>";
    case '\n': return "<LF>";
    case '\t': return "<TAB>";
    default: {
        char name[8];
        std::snprintf(name, sizeof name, "<0x%02X>", byte);
        return name;
    }
    }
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
        // An opening "!" without a closing one is no format: "%1!" gives the insert and then "!".
        if (end < text.size() && text[end] == '!') {
            const std::size_t close = text.find('!', end + 1);
            if (close != std::string::npos) end = close + 1;
        }
        // Every number gets the same insert, "%2" as well as "%1".
        out += insert;
        i = end - 1;
    }
    return out;
}

// System texts usually end in a period and a line end, which would stand in the middle of the
// caller's sentence.
std::string Trimmed(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 0x20 || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace

std::string Quoted(std::string_view bytes, Language language) {
    std::string shown;
    std::size_t start = 0;
    // Runs one step past the last byte so that the stretch after the last control character is
    // written too: "a\r\nb" gives a<CR><LF>b.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        const auto byte = end ? 0 : static_cast<unsigned char>(bytes[i]);
        if (!end && byte >= 0x20 && byte != 0x7F) continue;
        shown += Utf8FromSystemCodePage(bytes.substr(start, i - start));
        if (!end) shown += ControlName(byte);
        start = i + 1;
    }
    // „…“ and “…”
    return Whole(language == Language::German ? "\xE2\x80\x9E" + shown + "\xE2\x80\x9C"
                                              : "\xE2\x80\x9C" + shown + "\xE2\x80\x9D");
}

std::string Plain(std::string_view bytes) { return Utf8FromSystemCodePage(bytes); }

std::string PathText(std::string_view bytes) { return Whole(Plain(bytes)); }

std::string PathTextOfUtf8(std::string_view utf8) { return Whole(utf8); }

std::string SystemErrorText(unsigned long code, Language language, const std::string& subject) {
    namespace files = refhost::files;
    const WORD primary = language == Language::German ? LANG_GERMAN : LANG_ENGLISH;
    // Language 0 comes second and leaves the choice of language to Windows.
    for (const DWORD languageId : {static_cast<DWORD>(MAKELANGID(primary, SUBLANG_DEFAULT)), DWORD{0}}) {
        wchar_t text[1024] = {};
        // No arguments are passed, so the inserts must be ignored here and filled by Inserted.
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                            languageId, text, sizeof text / sizeof text[0], nullptr);
        if (length > 0) {
            const std::string utf8 = files::Narrow(std::wstring_view(text, length), files::Encoding::Utf8);
            return Trimmed(Inserted(utf8, subject.empty() ? Say(texts::kTheFile, language) : subject));
        }
    }
    // Without a system text the bare number still tells the codes apart.
    return std::to_string(code);
}

}  // namespace mzb::check
