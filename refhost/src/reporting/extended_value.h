#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mzb::refhost {

// An 80-bit x87 value as the 10 bytes it occupies in a host array
// (significand first, then sign and exponent, little-endian).
struct RawExtended {
    std::array<std::uint8_t, 10> bytes{};

    static RawExtended FromParts(std::uint16_t signAndExponent, std::uint64_t significand);
    static RawExtended FromLongDouble(long double value);
    std::uint16_t SignAndExponent() const;
    std::uint64_t Significand() const;
    long double ToLongDouble() const;

    bool operator==(const RawExtended& other) const { return bytes == other.bytes; }
    bool operator!=(const RawExtended& other) const { return bytes != other.bytes; }
};

// A decimal number ("2.5", "-1", "2147483648.0", "1e4000"), "inf", "-inf",
// "nan", "-nan", "snan", or "raw:" followed by 20 hex digits (sign and
// exponent, then the significand). Empty for anything else.
std::optional<RawExtended> ParseExtended(std::string_view text);

// The shortest decimal text that reads back as the same value; "inf",
// "-inf", "nan" and "-nan" for those; "raw:..." for every other encoding
// (signalling or payload NaNs, unnormals, pseudo-denormals).
std::string FormatExtended(const RawExtended& value);

}  // namespace mzb::refhost
