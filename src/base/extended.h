#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace mzb {

// The host's 80-bit extended real. long double is the x87 double-extended
// format on both targets (i386 Windows, x86_64 Linux); arithmetic on it runs
// on the x87 unit under the calling thread's control word.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "long double must be x87 double-extended");

// Bytes of one value in a host array; values lie back to back at this stride.
constexpr std::size_t kExtendedSize = 10;

// A signalling NaN comes back quieted, and an encoding the x87 does not
// support (unnormal, pseudo-NaN, pseudo-infinity) as the quiet NaN "real
// indefinite": what the x87 computes with in their place when invalid
// operation is masked, without the trap when it is not.
Extended LoadExtended(const unsigned char* bytes);
void StoreExtended(unsigned char* bytes, Extended value);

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
std::int32_t RoundBytesToInt32OrRangeError(const unsigned char* bytes);
// value + addend computed on the x87 unit, then rounded to a signed 32-bit
// integer. A value too large for the sum to be meaningful gives the range
// error before any arithmetic, so that no overflow can be raised.
std::int32_t RoundSumToInt32OrRangeError(Extended value, Extended addend);

}  // namespace mzb
