#include "base/extended.h"

#include <cstring>

#include "base/messages.h"

namespace mzb {

namespace {

// What the x87 unit computes with when an operand is invalid and invalid
// operation is masked: the negative quiet NaN "real indefinite".
constexpr unsigned char kRealIndefinite[kExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};

// Encodings that trap as soon as they are compared or computed with, when
// the host unmasks invalid operation: signalling NaNs, and the unnormals,
// pseudo-NaNs and pseudo-infinities that the x87 no longer supports.
bool IsTrapping(const unsigned char* bytes) {
    const unsigned exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    const bool integerBit = (bytes[7] & 0x80) != 0;
    if (exponent == 0) return false;
    if (!integerBit) return true;
    if (exponent != 0x7FFF) return false;
    const bool quiet = (bytes[7] & 0x40) != 0;
    if (quiet) return false;
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    return (significand << 2) != 0;  // a payload: signalling NaN, not infinity
}

}  // namespace

namespace detail {

// A value that would trap in a later compare or sum is read as the quiet NaN
// that the x87 itself puts in its place when invalid operation is masked, so
// it acts the same under every control word. Going through memcpy instead of
// the 10-byte x87 load would stall on every load (a 10-byte load from two
// smaller stores).
Extended LoadSpecial(const unsigned char* bytes) {
    if (IsTrapping(bytes)) {
        if ((bytes[7] & 0x80) == 0) return LoadBits(kRealIndefinite);
        unsigned char quieted[kExtendedSize];
        std::memcpy(quieted, bytes, kExtendedSize);
        quieted[7] |= 0x40;
        return LoadBits(quieted);
    }
    return LoadBits(bytes);
}

}  // namespace detail

RoundingMode CurrentRoundingMode() {
    std::uint16_t controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    return static_cast<RoundingMode>((controlWord >> 10) & 3);
}

namespace {

struct Decoded {
    bool negative;
    int exponent;               // biased, 0 to 0x7FFF
    std::uint64_t significand;  // explicit integer bit in bit 63
};

Decoded Decode(const unsigned char* bytes) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    const unsigned signAndExponent = bytes[8] | (bytes[9] << 8);
    return {(signAndExponent & 0x8000) != 0, static_cast<int>(signAndExponent & 0x7FFF), significand};
}

constexpr int kSignificandBits = 63;  // bits behind the binary point

enum class Fraction { None, BelowHalf, Half, AboveHalf };

Fraction CompareWithHalf(std::uint64_t remainder, int shift) {
    if (remainder == 0) return Fraction::None;
    if (shift > 64) return Fraction::BelowHalf;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (remainder < half) return Fraction::BelowHalf;
    return remainder == half ? Fraction::Half : Fraction::AboveHalf;
}

bool RoundsAwayFromZero(Fraction fraction, bool oddQuotient, bool negative, RoundingMode mode) {
    if (fraction == Fraction::None) return false;
    switch (mode) {
    case RoundingMode::ToNearestEven:
        return fraction == Fraction::AboveHalf || (fraction == Fraction::Half && oddQuotient);
    case RoundingMode::Down: return negative;
    case RoundingMode::Up: return !negative;
    case RoundingMode::TowardZero: return false;
    }
    return false;
}

std::optional<std::int64_t> Signed(std::uint64_t magnitude, bool negative) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    if (negative) {
        if (magnitude > kLimit) return std::nullopt;
        return magnitude == kLimit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= kLimit) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::int64_t> RoundToInt64(Extended value, RoundingMode mode) {
    unsigned char bytes[kExtendedSize];
    StoreExtended(bytes, value);
    return RoundBytesToInt64(bytes, mode);
}

std::optional<std::int64_t> RoundBytesToInt64(const unsigned char* bytes, RoundingMode mode) {
    const Decoded d = Decode(bytes);
    if (d.exponent == 0x7FFF) return std::nullopt;  // infinity or NaN
    const bool integerBit = (d.significand >> 63) != 0;
    if (d.exponent != 0 && !integerBit) return std::nullopt;  // unnormal or pseudo-zero: the x87 rejects it
    if (d.significand == 0) return 0;                         // zero of either sign

    // value = significand * 2^(exponent - bias - 63); denormals use exponent 1.
    const int scale = (d.exponent == 0 ? 1 : d.exponent) - kExponentBias - kSignificandBits;
    if (scale >= 0) {
        if (scale > 0) return std::nullopt;  // at least 2^64 in magnitude
        return Signed(d.significand, d.negative);
    }
    const int shift = -scale;
    const std::uint64_t quotient = shift >= 64 ? 0 : d.significand >> shift;
    const std::uint64_t remainder = shift >= 64 ? d.significand : d.significand & ((std::uint64_t{1} << shift) - 1);
    const Fraction fraction = CompareWithHalf(remainder, shift);
    const bool away = RoundsAwayFromZero(fraction, (quotient & 1) != 0, d.negative, mode);
    return Signed(quotient + (away ? 1 : 0), d.negative);
}

std::int64_t RoundToInt64OrRangeError(Extended value) {
    const std::optional<std::int64_t> rounded = RoundToInt64(value, CurrentRoundingMode());
    if (!rounded) throw messages::RangeError();
    return *rounded;
}

namespace {

std::int32_t Int32OrRangeError(std::optional<std::int64_t> rounded) {
    if (!rounded || *rounded < std::numeric_limits<std::int32_t>::min() ||
        *rounded > std::numeric_limits<std::int32_t>::max()) {
        throw messages::RangeError();
    }
    return static_cast<std::int32_t>(*rounded);
}

}  // namespace

std::int32_t RoundToInt32OrRangeError(Extended value) {
    return Int32OrRangeError(RoundToInt64(value, CurrentRoundingMode()));
}

namespace detail {

std::int32_t RoundBytesToInt32OrRangeErrorSlow(const unsigned char* bytes) {
    return Int32OrRangeError(RoundBytesToInt64(bytes, CurrentRoundingMode()));
}

}  // namespace detail

std::int32_t RoundSumToInt32OrRangeError(Extended value, Extended addend) {
    // Far beyond the 32-bit range either way; checked first so that the sum
    // can neither overflow nor meet a NaN or an infinity.
    constexpr Extended kBound = 0x1p62L;
    if (!Less(std::fabs(value), kBound) || !Less(std::fabs(addend), kBound)) throw messages::RangeError();
    return RoundToInt32OrRangeError(value + addend);
}

}  // namespace mzb
