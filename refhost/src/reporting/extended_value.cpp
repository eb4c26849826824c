#include "refhost/src/reporting/extended_value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mzb::refhost {

namespace {

constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;
constexpr std::uint64_t kQuietBit = 0x4000000000000000ull;

// Values that printf and strtold handle as they are.
bool IsOrdinary(const RawExtended& value) {
    const std::uint16_t exponent = value.SignAndExponent() & kExponentMask;
    const bool integerBit = (value.Significand() & kIntegerBit) != 0;
    if (exponent == 0) return !integerBit;  // zero or denormal
    if (exponent == kExponentMask) return false;
    return integerBit;
}

std::string RawText(const RawExtended& value) {
    char text[32];
    std::snprintf(text, sizeof text, "raw:%04X%016llX", value.SignAndExponent(),
                  static_cast<unsigned long long>(value.Significand()));
    return text;
}

std::optional<RawExtended> ParseRaw(std::string_view hex) {
    if (hex.size() != 20) return std::nullopt;
    std::uint64_t parts[2] = {0, 0};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        std::uint64_t& part = parts[i < 4 ? 0 : 1];
        part = part * 16 + static_cast<std::uint64_t>(digit);
    }
    return RawExtended::FromParts(static_cast<std::uint16_t>(parts[0]), parts[1]);
}

std::optional<RawExtended> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 200) return std::nullopt;
    const std::string copy(text);
    // Only plain decimal notation: strtold also takes hex floats and names.
    for (char c : copy) {
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long double value = std::strtold(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return RawExtended::FromLongDouble(value);
}

}  // namespace

RawExtended RawExtended::FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
    RawExtended value;
    for (int i = 0; i < 8; ++i) value.bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    value.bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    value.bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return value;
}

RawExtended RawExtended::FromLongDouble(long double value) {
    static_assert(sizeof(long double) >= 10, "long double must be the x87 80-bit format");
    RawExtended raw;
    std::memcpy(raw.bytes.data(), &value, raw.bytes.size());
    return raw;
}

std::uint16_t RawExtended::SignAndExponent() const { return static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)); }

std::uint64_t RawExtended::Significand() const {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    return significand;
}

long double RawExtended::ToLongDouble() const {
    long double value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

std::optional<RawExtended> ParseExtended(std::string_view text) {
    if (text == "inf" || text == "+inf") return RawExtended::FromParts(kExponentMask, kIntegerBit);
    if (text == "-inf") return RawExtended::FromParts(kSignBit | kExponentMask, kIntegerBit);
    if (text == "nan") return RawExtended::FromParts(kExponentMask, kIntegerBit | kQuietBit);
    if (text == "-nan") return RawExtended::FromParts(kSignBit | kExponentMask, kIntegerBit | kQuietBit);
    if (text == "snan") return RawExtended::FromParts(kExponentMask, kIntegerBit | (kQuietBit >> 1));
    constexpr std::string_view kRawPrefix = "raw:";
    if (text.substr(0, kRawPrefix.size()) == kRawPrefix) return ParseRaw(text.substr(kRawPrefix.size()));
    return ParseDecimal(text);
}

std::string FormatExtended(const RawExtended& value) {
    const std::uint16_t exponent = value.SignAndExponent() & kExponentMask;
    const bool negative = (value.SignAndExponent() & kSignBit) != 0;
    if (exponent == kExponentMask) {
        if (value.Significand() == kIntegerBit) return negative ? "-inf" : "inf";
        if (value.Significand() == (kIntegerBit | kQuietBit)) return negative ? "-nan" : "nan";
        return RawText(value);
    }
    if (!IsOrdinary(value)) return RawText(value);
    const long double number = value.ToLongDouble();
    char text[64];
    // Whole numbers of up to 20 digits in full: counts and indexes read best so.
    constexpr long double kWholeLimit = 1e20L;
    if (number == std::truncl(number) && std::fabs(number) < kWholeLimit) {
        std::snprintf(text, sizeof text, "%.0Lf", number);
        return text;
    }
    for (int precision = 1; precision <= 21; ++precision) {
        std::snprintf(text, sizeof text, "%.*Lg", precision, number);
        if (std::strtold(text, nullptr) == number) break;
    }
    return text;
}

}  // namespace mzb::refhost
