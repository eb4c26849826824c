/*
 * Turns 8-bit text into printable output: the host folder becomes a placeholder, and bytes outside
 * printable ASCII become \xNN or, on request, UTF-8. Quoted and Plain both go through Escape,
 * which masks the folder first and then walks the masked bytes once. Source shares the byte rules
 * but leaves folder, quotes and backslashes alone.
 */
#include "refhost/src/reporting/text_style.h"

#include <cstdint>
#include <cstdio>

namespace mzb::refhost {

namespace {

// Covers A to Z alone and ignores the locale, so bytes of 0x80 and above must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A backslash that a scenario reader would take as the start of an escape
// (or, at the end of a quoted text, as escaping the closing quote).
bool BackslashNeedsEscape(std::string_view text, std::size_t at, bool quoted) {
    const std::size_t next = at + 1;
    if (next >= text.size()) return quoted;
    const char c = text[next];
    if (c == '\\' || c == '"') return true;
    return c == 'x' && next + 2 < text.size() && IsHexDigit(text[next + 1]) && IsHexDigit(text[next + 2]);
}

// Three bytes are enough because the largest code passed in is 0x2122. As examples, 0xE9 becomes
// C3 A9 and 0x20AC becomes E2 82 AC.
void AppendCodePoint(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendHexEscape(std::string& out, unsigned char byte) {
    // Room for the backslash, x, two digits and the terminating zero; an unsigned char never needs
    // a third digit.
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
}

}  // namespace

std::string Cp1252ToUtf8(unsigned char byte) {
    // 0x80 to 0x9F; 0 marks the undefined bytes.
    static const std::uint16_t kHighControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    std::string out;
    if (byte < 0x80) return out;
    // From 0xA0 on, Windows-1252 and Unicode use the same numbers, so the table stops at 0x9F.
    const std::uint32_t code = byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
    if (code != 0) AppendCodePoint(out, code);
    return out;
}

std::string TextStyle::MaskHostFolder(std::string_view raw) const {
    // An empty folder would match at every position and advance by nothing, so the loop below
    // would never end.
    if (hostFolder_.empty()) return std::string(raw);
    std::string out;
    std::size_t at = 0;
    while (at < raw.size()) {
        if (raw.size() - at >= hostFolder_.size() &&
            SameIgnoringAsciiCase(raw.substr(at, hostFolder_.size()), hostFolder_)) {
            out += kHostPlaceholder;
            at += hostFolder_.size();
        } else {
            out += raw[at++];
        }
    }
    return out;
}

std::string TextStyle::Escape(std::string_view raw, bool quoted) const {
    // Masking has to see the raw bytes: once escaped, a folder with a byte such as 0xE4 in its
    // name would no longer match.
    const std::string text = MaskHostFolder(raw);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            // For example, C:\x41 is shown as C:\x5Cx41, since the plain form would read back as
            // C:A.
            if (BackslashNeedsEscape(text, i, quoted)) AppendHexEscape(out, byte);
            else out += '\\';
        } else if (byte == '"' && quoted) {
            AppendHexEscape(out, byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else if (utf8_ && byte >= 0x80 && !Cp1252ToUtf8(byte).empty()) {
            out += Cp1252ToUtf8(byte);
        } else {
            AppendHexEscape(out, byte);
        }
    }
    return out;
}

std::string TextStyle::Quoted(std::string_view raw) const { return "\"" + Escape(raw, true) + "\""; }

// Neither masks nor touches backslashes and quotes, because the line is already in scenario
// syntax.
std::string TextStyle::Source(std::string_view raw) const {
    std::string out;
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) out += c;
        else if (utf8_ && byte >= 0x80 && !Cp1252ToUtf8(byte).empty()) out += Cp1252ToUtf8(byte);
        else AppendHexEscape(out, byte);
    }
    return out;
}

std::string TextStyle::Plain(std::string_view raw) const { return Escape(raw, false); }

}  // namespace mzb::refhost
