#pragma once

#include <string>
#include <string_view>

namespace mzb::refhost {

// How the host shows 8-bit texts: the host folder as "{HOST}\", every byte
// outside printable ASCII as \xNN (or, on request, Windows-1252 turned into
// UTF-8). A backslash stays as it is unless it would read as an escape, so
// that a shown text can be pasted back into a scenario.
class TextStyle {
public:
    TextStyle(std::string hostFolder, bool utf8) : hostFolder_(std::move(hostFolder)), utf8_(utf8) {}

    // The text between double quotes, with '"' escaped too.
    std::string Quoted(std::string_view raw) const;
    // The text without quotes, for paths and names.
    std::string Plain(std::string_view raw) const;

    // A line of a scenario as written: only bytes outside printable ASCII escaped.
    std::string Source(std::string_view raw) const;

    // Replaces the host folder (compared without regard to ASCII case) by the placeholder.
    std::string MaskHostFolder(std::string_view raw) const;

private:
    std::string Escape(std::string_view raw, bool quoted) const;

    std::string hostFolder_;
    bool utf8_;
};

constexpr std::string_view kHostPlaceholder = "{HOST}\\";

// Windows-1252 to UTF-8 for one byte of 0x80 and above; empty for the five
// bytes that the code page leaves undefined.
std::string Cp1252ToUtf8(unsigned char byte);

}  // namespace mzb::refhost
