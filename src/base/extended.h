#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

namespace mzb {

// The host's 80-bit extended real. long double is the x87 double-extended
// format on both targets (i386 Windows, x86_64 Linux); arithmetic on it runs
// on the x87 unit under the calling thread's control word.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "long double must be x87 double-extended");

// Bytes of one value in a host array; values lie back to back at this stride.
constexpr std::size_t kExtendedSize = 10;
// The bias of the 15-bit exponent: a normal value's exponent field less
// this is the power of two of its leading bit.
constexpr int kExponentBias = 16383;

// The 10 bytes of a value as a host array holds it.
using ExtendedBytes = std::array<unsigned char, kExtendedSize>;

// The bytes of a zero or a normal finite value, as the x87 unit stores it,
// for the constants that code keeping off the x87 unit compares and writes
// as bytes. Meant for constant expressions (constexpr ExtendedBytes k... =
// EncodeExtended(...)), where a value it cannot encode (a denormal, an
// infinity, a NaN) is no constant and stops the build; a zero comes out
// positive. Every halving and doubling of a normal value is exact.
constexpr ExtendedBytes EncodeExtended(Extended value) {
    ExtendedBytes bytes{};
    if (value != value) throw std::domain_error("a NaN has no constant's bytes");
    if (value == 0) return bytes;
    unsigned sign = 0;
    if (value < 0) {
        sign = 0x8000;
        value = -value;
    }
    int exponent = 0;  // of the value's leading bit, within the normal range
    for (; value >= 2 && exponent <= kExponentBias; ++exponent) value /= 2;
    for (; value < 1 && exponent >= 1 - kExponentBias; --exponent) value *= 2;
    if (exponent > kExponentBias || exponent < 1 - kExponentBias) throw std::domain_error("not a normal finite value");
    const auto significand = static_cast<std::uint64_t>(value * 0x1p63L);  // 1 <= value < 2: its 64 bits
    const unsigned signAndExponent = sign | static_cast<unsigned>(exponent + kExponentBias);
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    return bytes;
}

namespace detail {

// The x87 unit loads and stores the 10 bytes at any address, and neither
// instruction raises an exception for any bit pattern.
inline Extended LoadBits(const unsigned char* bytes) {
    Extended value;
    __asm__("fldt %1" : "=t"(value) : "m"(*reinterpret_cast<const unsigned char(*)[kExtendedSize]>(bytes)));
    return value;
}

// LoadExtended for an infinity, a NaN or an unsupported encoding.
Extended LoadSpecial(const unsigned char* bytes);

}  // namespace detail

// A signalling NaN comes back quieted, and an encoding the x87 does not
// support (unnormal, pseudo-NaN, pseudo-infinity) as the quiet NaN "real
// indefinite": what the x87 computes with in their place when invalid
// operation is masked, without the trap when it is not.
//
// Inline for the common case, a finite value the x87 supports (a zero or
// denormal, or an integer bit set below the top exponent), which is loaded
// as it is; every other encoding is classified out of line.
inline Extended LoadExtended(const unsigned char* bytes) {
    const unsigned exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    const bool integerBit = (bytes[7] & 0x80) != 0;
    if (exponent != 0x7FFF && (exponent == 0 || integerBit)) return detail::LoadBits(bytes);
    return detail::LoadSpecial(bytes);
}

inline void StoreExtended(unsigned char* bytes, Extended value) {
    __asm__("fstpt %0" : "=m"(*reinterpret_cast<unsigned char(*)[kExtendedSize]>(bytes)) : "t"(value) : "st");
}

// Quiet comparisons: false for a NaN, and no invalid-operation exception even
// when the host has unmasked it (plain relational operators compile to the
// signalling compare).
inline bool Greater(Extended a, Extended b) { return std::isgreater(a, b); }
inline bool GreaterOrEqual(Extended a, Extended b) { return std::isgreaterequal(a, b); }
inline bool Less(Extended a, Extended b) { return std::isless(a, b); }
inline bool LessOrEqual(Extended a, Extended b) { return std::islessequal(a, b); }
inline bool Equal(Extended a, Extended b) { return a == b; }  // equality compares quietly

// The rounding control field of the x87 control word, in its bit order.
enum class RoundingMode { ToNearestEven = 0, Down = 1, Up = 2, TowardZero = 3 };

// The calling thread's rounding mode. Only reads the control word.
RoundingMode CurrentRoundingMode();

// Rounds exactly as the x87 unit stores a 64-bit integer in the given mode,
// but in integer arithmetic, so that no floating-point exception can arise.
// Empty for a NaN, an infinity, an unsupported encoding or a value that does
// not fit a signed 64-bit integer.
std::optional<std::int64_t> RoundToInt64(Extended value, RoundingMode mode);
// The same for a value given by its 10 bytes.
std::optional<std::int64_t> RoundBytesToInt64(const unsigned char* bytes, RoundingMode mode);

// The rounders below use the calling thread's rounding mode.

// Range error when the value does not fit a signed 64-bit integer.
std::int64_t RoundToInt64OrRangeError(Extended value);
// Range error when the rounded value does not fit a signed 32-bit integer.
std::int32_t RoundToInt32OrRangeError(Extended value);
// value + addend computed on the x87 unit, then rounded to a signed 32-bit
// integer. A value too large for the sum to be meaningful gives the range
// error before any arithmetic, so that no overflow can be raised.
std::int32_t RoundSumToInt32OrRangeError(Extended value, Extended addend);

namespace detail {

// Whole numbers below this in magnitude take the inline paths below: their
// sums with one another are exact in every precision control of the x87
// (24 bits at least), so no rounding mode or flag can make a difference.
constexpr std::int32_t kSmallWholeLimit = std::int32_t{1} << 23;

// True when the 10 bytes hold a zero of either sign or a whole number below
// kSmallWholeLimit in magnitude; then `whole` is its value. Everything else
// (fractions, larger values, denormals, unsupported encodings, infinities,
// NaNs) answers false. Whole numbers below 2^23 have all their integer bits
// in the upper half of the significand.
inline bool SmallWhole(const unsigned char* bytes, std::int32_t& whole) {
    std::uint32_t low = 0, high = 0;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + 4, sizeof high);
    const unsigned signAndExponent = bytes[8] | (bytes[9] << 8);
    const unsigned exponent = signAndExponent & 0x7FFF;
    if (exponent == 0) {
        whole = 0;
        return low == 0 && high == 0;
    }
    const unsigned scale = exponent - static_cast<unsigned>(kExponentBias);  // wraps around below 1
    if (scale >= 23 || (high & 0x80000000u) == 0 || low != 0 || (high << (scale + 1)) != 0) return false;
    const std::int32_t magnitude = static_cast<std::int32_t>(high >> (31 - scale));
    whole = (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
    return true;
}

std::int32_t RoundBytesToInt32OrRangeErrorSlow(const unsigned char* bytes);

}  // namespace detail

// Range error when the rounded value does not fit a signed 32-bit integer.
inline std::int32_t RoundBytesToInt32OrRangeError(const unsigned char* bytes) {
    std::int32_t whole = 0;
    if (detail::SmallWhole(bytes, whole)) return whole;
    return detail::RoundBytesToInt32OrRangeErrorSlow(bytes);
}

// RoundSumToInt32OrRangeError(LoadExtended(bytes), addend). A small whole
// value plus a small whole addend is exact on the x87 unit under every
// control word and raises nothing there, so that sum is formed in integer
// arithmetic instead: the same result.
inline std::int32_t RoundBytesSumToInt32OrRangeError(const unsigned char* bytes, std::int32_t addend) {
    std::int32_t whole = 0;
    if (addend > -detail::kSmallWholeLimit && addend < detail::kSmallWholeLimit && detail::SmallWhole(bytes, whole)) {
        return whole + addend;
    }
    return RoundSumToInt32OrRangeError(LoadExtended(bytes), static_cast<Extended>(addend));
}

}  // namespace mzb
