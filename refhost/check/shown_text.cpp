/*
 * Turns 8-bit texts of the system's code page into UTF-8 by way of UTF-16, as Windows converts
 * only to and from that; Quoted escapes first, then converts.
 */
#include "shown_text.h"

#include <windows.h>

#include <cstdio>

namespace mzb::check {

namespace {

std::string Utf8FromSystemCodePage(std::string_view bytes) {
    // MultiByteToWideChar fails for a length of 0.
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call only measures. With an explicit size no terminator is counted.
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace

std::string Quoted(std::string_view bytes) {
    std::string escaped;
    for (char c : bytes) {
        // Where char is signed, 0xE4 would be negative, pass the test below 0x20 and be escaped by
        // mistake. A CR LF becomes \x0D\x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return "\"" + Utf8FromSystemCodePage(escaped) + "\"";
}

std::string Plain(std::string_view bytes) { return Utf8FromSystemCodePage(bytes); }

}  // namespace mzb::check
