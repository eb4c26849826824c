#include "refhost/check/shown_text.h"

#include <windows.h>

#include <cstdio>

#include "refhost/check/line_width.h"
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

}  // namespace

std::string Quoted(std::string_view bytes, Language language) {
    std::string shown;
    std::size_t start = 0;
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

}  // namespace mzb::check
