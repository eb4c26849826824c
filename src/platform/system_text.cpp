/*
 * Shortens a message from its end only; text that is all noise becomes empty.
 */
#include "platform/system_text.h"

namespace mzb::platform {

namespace {

bool IsTrailingNoise(char c) {
    // Unsigned, since a negative char would count as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F || c == '.';
}

}  // namespace

std::string TrimSystemText(std::string_view text) {
    std::size_t length = text.size();
    while (length > 0 && IsTrailingNoise(text[length - 1])) --length;
    return std::string(text.substr(0, length));
}

}  // namespace mzb::platform
