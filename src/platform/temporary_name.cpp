/*
 * Builds a temporary name from the target's folder and a number the caller supplies; nothing here
 * checks that the name is free.
 */
#include "platform/temporary_name.h"

#include <random>

namespace mzb::platform {

std::string_view FolderOf(std::string_view path, std::string_view separators) {
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

std::string TemporaryNameBeside(std::string_view target, std::string_view separators, std::uint32_t number) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string name(FolderOf(target, separators));
    name += '~';
    // Highest digit first with leading zeros kept: 0x2A gives 0000002a, so the part after the
    // folder is always 13 characters.
    for (int shift = 28; shift >= 0; shift -= 4) name += kHexDigits[(number >> shift) & 0xF];
    name += ".tmp";
    return name;
}

std::uint32_t TemporaryNumber() {
    std::random_device source;
    return static_cast<std::uint32_t>(source());
}

}  // namespace mzb::platform
