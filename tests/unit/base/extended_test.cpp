/*
 * Checks the rounding, comparing, loading and encoding of 80-bit x87 values, using the processor
 * itself as a reference where it can. Fixed tables cover ties, range ends and encodings the x87
 * rejects, and seeded random values cover the ground between. Tests that depend on the thread's
 * control word set it through a scoped object, which also clears the exception flags, so a flag
 * found afterwards was raised inside that scope. The last part builds one large set of raw
 * encodings and requires the inline paths to match the general ones in result, error text and
 * flags.
 */
#include "base/extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "support/error_of.h"
#include "support/x87.h"

namespace mzb {
namespace {

using testing::ControlWordWithRounding;
using testing::ScopedControlWord;

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kMax = std::numeric_limits<Extended>::max();
// The smallest positive value, far below one half: it rounds to 0 under nearest but to 1 under up,
// so it shows whether a tiny remainder is lost.
constexpr Extended kDenormal = std::numeric_limits<Extended>::denorm_min();

// Lays out the 10 bytes as x87 memory holds them: the significand in the low 8, copied as the
// little-endian host stores it, then the sign and exponent field, low byte first. The result
// passes through LoadExtended, so an encoding the x87 rejects comes back as a quiet NaN and not as
// the bytes given here.
Extended FromBytes(std::uint64_t significand, std::uint16_t signAndExponent) {
    unsigned char bytes[kExtendedSize];
    std::memcpy(bytes, &significand, 8);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    return LoadExtended(bytes);
}

// What the x87 unit itself stores for a value under a rounding mode.
std::int64_t HardwareRound(Extended value, RoundingMode mode) {
    // The base word masks all exceptions and keeps 64-bit precision. The cast relies on the
    // RoundingMode values being those of the control word's rounding field, which the
    // CurrentRoundingMode test checks. The load pushes one value and the store pops it, so the
    // register stack is left as it was.
    ScopedControlWord word(ControlWordWithRounding(0x037F, static_cast<unsigned>(mode)));
    std::int64_t result = 0;
    __asm__ volatile("fldt %1\n\tfistpll %0" : "=m"(result) : "m"(value));
    return result;
}

// An empty expected value means that the rounded value has no signed 64-bit result.
struct RoundCase {
    Extended value;
    RoundingMode mode;
    std::optional<std::int64_t> expected;
};

class RoundToInt64Table : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt64Table, GivesTheX87Result) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundToInt64(c.value, c.mode), c.expected);
}

using RM = RoundingMode;
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// The range ends are exact in a 64-bit significand, so they test the limit itself: 0x1p63L - 1 is
// the largest 64-bit integer, while 0x1p63L is one too many. On the negative side -0x1p63L still
// fits and one less does not. 0x1p62L + 0.5L is exact too, a true tie: nearest gives the even
// 2^62, up gives 2^62 + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToInt64Table,
    ::testing::Values(
        // ties go to even under round to nearest
        RoundCase{2.5L, RM::ToNearestEven, 2}, RoundCase{3.5L, RM::ToNearestEven, 4},
        RoundCase{-2.5L, RM::ToNearestEven, -2}, RoundCase{-3.5L, RM::ToNearestEven, -4},
        RoundCase{0.5L, RM::ToNearestEven, 0}, RoundCase{1.5L, RM::ToNearestEven, 2},
        RoundCase{-0.5L, RM::ToNearestEven, 0}, RoundCase{2.4999L, RM::ToNearestEven, 2},
        RoundCase{2.5001L, RM::ToNearestEven, 3},
        // the other modes
        RoundCase{2.5L, RM::Down, 2}, RoundCase{-2.5L, RM::Down, -3}, RoundCase{2.5L, RM::Up, 3},
        RoundCase{-2.5L, RM::Up, -2}, RoundCase{2.7L, RM::TowardZero, 2}, RoundCase{-2.7L, RM::TowardZero, -2},
        RoundCase{2.0L, RM::Up, 2}, RoundCase{-2.0L, RM::Down, -2},
        // zero, denormals and values below one
        RoundCase{0.0L, RM::Up, 0}, RoundCase{-0.0L, RM::Down, 0}, RoundCase{kDenormal, RM::ToNearestEven, 0},
        RoundCase{kDenormal, RM::Up, 1}, RoundCase{-kDenormal, RM::Down, -1}, RoundCase{-kDenormal, RM::Up, 0},
        RoundCase{0.75L, RM::ToNearestEven, 1}, RoundCase{0.25L, RM::Up, 1},
        // the ends of the 64-bit range
        RoundCase{0x1p63L, RM::ToNearestEven, std::nullopt}, RoundCase{-0x1p63L, RM::ToNearestEven, kInt64Min},
        RoundCase{0x1p63L - 1, RM::ToNearestEven, kInt64Max}, RoundCase{-0x1p63L - 1, RM::TowardZero, std::nullopt},
        RoundCase{0x1p62L + 0.5L, RM::ToNearestEven, std::int64_t{1} << 62},
        RoundCase{0x1p62L + 0.5L, RM::Up, (std::int64_t{1} << 62) + 1},
        RoundCase{0x1p64L, RM::TowardZero, std::nullopt}, RoundCase{1e300L, RM::ToNearestEven, std::nullopt},
        RoundCase{2147483647.5L, RM::ToNearestEven, 2147483648LL},
        // no whole number at all
        RoundCase{kNaN, RM::ToNearestEven, std::nullopt}, RoundCase{kInfinity, RM::Up, std::nullopt},
        RoundCase{-kInfinity, RM::Down, std::nullopt}, RoundCase{kMax, RM::TowardZero, std::nullopt},
        // an unnormal (integer bit clear, exponent set), which the x87 rejects
        RoundCase{FromBytes(0x4000000000000000ULL, 0x4000), RM::ToNearestEven, std::nullopt},
        // a pseudo-zero (exponent set, significand clear), rejected as well
        RoundCase{FromBytes(0, 0x4000), RM::ToNearestEven, std::nullopt}));

// The fixed seed makes a failure repeatable, since the standard fixes this generator's output.
// Each value is rounded in all four modes and compared with what the processor stores.
TEST(RoundToInt64, AgreesWithTheX87OnRandomValuesInEveryMode) {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        // Whole numbers, halves and arbitrary fractions over many magnitudes.
        const int magnitude = static_cast<int>(random() % 62);
        // The shift runs from 63 down to 2, so the base stays below 2^62. With a fraction below
        // one added, every value fits in 64 bits, which is why an empty result counts as a failure
        // below.
        const Extended base = static_cast<Extended>(random() >> (63 - magnitude));
        // Every third value is an exact tie, which random thousandths would seldom give. The half
        // survives the sum even at the largest magnitude: between 2^61 and 2^62 neighbouring
        // values are 0.25 apart.
        const Extended fraction = (i % 3 == 0) ? 0.5L : static_cast<Extended>(random() % 1000) / 1000.0L;
        const Extended value = (random() & 1) ? -(base + fraction) : base + fraction;
        for (RM mode : {RM::ToNearestEven, RM::Down, RM::Up, RM::TowardZero}) {
            const std::optional<std::int64_t> ours = RoundToInt64(value, mode);
            ASSERT_TRUE(ours.has_value()) << static_cast<double>(value);
            ASSERT_EQ(*ours, HardwareRound(value, mode)) << static_cast<double>(value);
        }
    }
}

// Straight from the host's bytes, as the instance number is rounded.
TEST(RoundBytesToInt64, RefusesEncodingsWithoutAWholeNumber) {
    // Hands over the bytes without LoadExtended, unlike FromBytes, so the function under test sees
    // the rejected encodings themselves and not a NaN put in their place.
    const auto bytesOf = [](std::uint64_t significand, std::uint16_t signAndExponent) {
        std::array<unsigned char, kExtendedSize> bytes{};
        std::memcpy(bytes.data(), &significand, 8);
        bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
        bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
        return bytes;
    };
    // Exponent field 0x4000 is 16384, less the bias 16383 a scale of 2; the significand
    // 0xC000000000000000 stands for 1.5, so the value is 3. Clearing the integer bit, as in the
    // next case, leaves an unnormal with no whole number.
    EXPECT_EQ(RoundBytesToInt64(bytesOf(0xC000000000000000ULL, 0x4000).data(), RM::ToNearestEven), 3);  // 3.0
    EXPECT_EQ(RoundBytesToInt64(bytesOf(0x4000000000000000ULL, 0x4000).data(), RM::ToNearestEven), std::nullopt);
    EXPECT_EQ(RoundBytesToInt64(bytesOf(0, 0x4000).data(), RM::ToNearestEven), std::nullopt);  // pseudo-zero
    EXPECT_EQ(RoundBytesToInt64(bytesOf(0x8000000000000001ULL, 0x7FFF).data(), RM::ToNearestEven), std::nullopt);
    EXPECT_EQ(RoundBytesToInt64(bytesOf(0, 0).data(), RM::Up), 0);
}

// Runs through the four values of the rounding field; for 2 the word is 0x0A7F. The second check
// makes sure that asking for the mode leaves the control word unchanged.
TEST(CurrentRoundingMode, FollowsTheThreadsControlWord) {
    for (unsigned rounding = 0; rounding < 4; ++rounding) {
        ScopedControlWord word(ControlWordWithRounding(0x027F, rounding));
        EXPECT_EQ(CurrentRoundingMode(), static_cast<RoundingMode>(rounding));
        EXPECT_EQ(testing::ReadControlWord(), ControlWordWithRounding(0x027F, rounding));
    }
}

TEST(RoundToInt32OrRangeError, UsesTheThreadsRoundingMode) {
    {
        ScopedControlWord word(ControlWordWithRounding(0x037F, 0));
        EXPECT_EQ(RoundToInt32OrRangeError(2.5L), 2);
        EXPECT_EQ(RoundToInt32OrRangeError(3.5L), 4);
    }
    {
        // Rounding up is the only mode that turns 2.1 into 3, so the result shows that the
        // thread's mode was used.
        ScopedControlWord word(ControlWordWithRounding(0x037F, 2));
        EXPECT_EQ(RoundToInt32OrRangeError(2.1L), 3);
    }
    {
        // Nearest and down would both give -3 here; -2 needs a mode that drops the fraction or
        // goes up.
        ScopedControlWord word(ControlWordWithRounding(0x037F, 3));
        EXPECT_EQ(RoundToInt32OrRangeError(-2.9L), -2);
    }
}

// The limit applies to the rounded value, not to the argument. Under the default rounding to
// nearest, 2147483647.4 comes back into range, while 2147483647.5 is a tie that goes to the even
// 2147483648 and is refused. At the lower end the tie at -2147483648.5 goes to the even number
// inside the range, but -2147483648.6 rounds to one below it.
TEST(RoundToInt32OrRangeError, AcceptsExactlyTheSigned32BitRange) {
    EXPECT_EQ(RoundToInt32OrRangeError(2147483647.0L), 2147483647);
    EXPECT_EQ(RoundToInt32OrRangeError(2147483647.4L), 2147483647);
    EXPECT_EQ(RoundToInt32OrRangeError(-2147483648.0L), -2147483647 - 1);
    EXPECT_EQ(RoundToInt32OrRangeError(-2147483648.5L), -2147483647 - 1);  // tie to even
    for (Extended outside : {2147483647.5L, 2147483648.0L, -2147483648.6L, -2147483649.0L}) {
        EXPECT_THROW(RoundToInt32OrRangeError(outside), Error) << static_cast<double>(outside);
    }
}

// Rounding 0.5 first would give 0 and a sum of 1; adding first gives 1.5 and so 2. The range check
// likewise sees only the sum: -2147483649 is out of range by itself, yet with 1 added it is
// accepted, and 2147483647 is in range but its sum is not.
TEST(RoundSumToInt32OrRangeError, AddsBeforeRounding) {
    EXPECT_EQ(RoundSumToInt32OrRangeError(3.0L, 1.0L), 4);
    EXPECT_EQ(RoundSumToInt32OrRangeError(0.5L, 1.0L), 2);  // 1.5 rounds to even
    EXPECT_EQ(RoundSumToInt32OrRangeError(2147483646.0L, 1.0L), 2147483647);
    EXPECT_THROW(RoundSumToInt32OrRangeError(2147483647.0L, 1.0L), Error);
    EXPECT_EQ(RoundSumToInt32OrRangeError(-2147483649.0L, 1.0L), -2147483647 - 1);
}

// Every rounding path, under a control word that traps on invalid operation,
// zero divide and overflow and in every rounding mode: the range error, no
// x87 exception, and no flag left that a later instruction would trap on.
TEST(RoundingPaths, GiveTheRangeErrorAndNoX87ExceptionForValuesWithoutAWholeNumber) {
    // The finite values are too large for 32 bits, and all but 0x1p62L for 64 bits as well. kMax
    // matters most when rounding up, where an x87 addition of 1.0 would overflow to infinity and
    // raise a flag that this control word traps on.
    const Extended values[] = {kNaN, -kNaN, kInfinity, -kInfinity, kMax, -kMax, 1e300L, 0x1p63L, 0x1p62L};
    for (unsigned rounding = 0; rounding < 4; ++rounding) {
        ScopedControlWord word(ControlWordWithRounding(testing::kTrappingControlWord, rounding));
        for (Extended value : values) {
            EXPECT_EQ(testing::ErrorOf([&] { RoundSumToInt32OrRangeError(value, 1.0L); }), messages::kRangeError);
            EXPECT_THROW(RoundToInt32OrRangeError(value), Error);
            // 2^62 fits in 64 bits, so only the 32-bit roundings refuse it.
            if (!(value == 0x1p62L)) {
                EXPECT_THROW(RoundToInt64OrRangeError(value), Error);
            }
            // No value can be both, so this holds for every input; it is here to run the
            // comparison on NaN and infinities before the flags are read. Less runs only where
            // Greater was true.
            EXPECT_FALSE(Greater(value, 2.5L) && Less(value, 2.5L));
            // The x87 reports an unmasked exception at a later floating-point instruction, so a
            // flag left behind could trap in unrelated code. Flags stay set until cleared, and one
            // raised by any call above still shows here.
            EXPECT_EQ(testing::ReadStatusWord() & testing::kTrappedFlags, 0) << static_cast<double>(value);
        }
    }
}

// An ordinary ordered x87 compare raises invalid operation even for a quiet NaN, which this
// control word would turn into a trap. The single flag check at the end covers all five
// comparisons, since nothing clears the flags between them.
TEST(QuietComparisons, AreFalseForNaNWithoutRaisingInvalidOperation) {
    ScopedControlWord word(testing::kTrappingControlWord);
    EXPECT_FALSE(Greater(kNaN, 2.5L));
    EXPECT_FALSE(Less(kNaN, 2.5L));
    EXPECT_FALSE(GreaterOrEqual(kNaN, 0.0L));
    EXPECT_FALSE(LessOrEqual(kNaN, 2.5L));
    EXPECT_FALSE(Equal(kNaN, kNaN));
    EXPECT_EQ(testing::ReadStatusWord() & testing::kTrappedFlags, 0);
}

TEST(QuietComparisons, CompareTheFull80BitValues) {
    // One step above 2.5 is 2^-62 more. Narrowed to a double it would be 2.5 again, and the
    // comparison below would fail.
    const Extended justAbove = std::nextafter(2.5L, 3.0L);  // not representable as a double
    EXPECT_TRUE(Greater(justAbove, 2.5L));
    EXPECT_FALSE(Greater(2.5L, 2.5L));
    EXPECT_TRUE(Less(std::nextafter(-0.1L, 0.0L), 0.0L));
    EXPECT_TRUE(Less(-0.1L, std::nextafter(-0.1L, 0.0L)));
}

// Encodings that would trap in the first compare or sum under an unmasked
// invalid operation are read as the quiet NaN the x87 uses in their place.
TEST(LoadExtended, ReadsTrappingEncodingsAsQuietNaNs) {
    struct Encoding {
        const char* name;
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    };
    // The signalling NaNs have the integer bit set but bit 62, the quiet bit, clear. The other
    // four lack the integer bit although their exponent field is not zero, which the x87 has
    // rejected since the 80387.
    const Encoding trapping[] = {
        {"signalling NaN", 0x8000000000000001ULL, 0x7FFF}, {"negative signalling NaN", 0xA000000000000000ULL, 0xFFFF},
        {"pseudo-NaN", 0x4000000000000001ULL, 0x7FFF},     {"pseudo-infinity", 0, 0x7FFF},
        {"unnormal", 0x4000000000000000ULL, 0x4000},       {"pseudo-zero", 0, 0x3FFF},
    };
    // Set before the loads, so that a load which itself raised invalid operation would show as
    // well.
    ScopedControlWord word(testing::kTrappingControlWord);
    for (const Encoding& e : trapping) {
        const Extended value = FromBytes(e.significand, e.signAndExponent);
        EXPECT_TRUE(std::isnan(value)) << e.name;
        EXPECT_FALSE(Greater(value, 2.5L)) << e.name;
        EXPECT_FALSE(LessOrEqual(value, 2.5L)) << e.name;
        // Adding to a quiet NaN raises nothing, while a signalling NaN or an unnormal would raise
        // invalid operation here.
        const Extended sum = value + 1.0L;
        EXPECT_TRUE(std::isnan(sum)) << e.name;
        EXPECT_EQ(testing::ReadStatusWord() & testing::kTrappedFlags, 0) << e.name;
    }
}

// Compares bytes because values would not do: -0.0 equals 0.0, and a NaN equals nothing, not even
// itself. Only the 10 bytes of the encoding are compared, not the padding of the type.
TEST(LoadExtended, KeepsEverySupportedEncodingAsItIs) {
    const Extended supported[] = {0.0L, -0.0L, 1.0L, -2.5L, kDenormal, kMax, kInfinity, -kInfinity, kNaN};
    for (Extended value : supported) {
        unsigned char bytes[kExtendedSize];
        StoreExtended(bytes, value);
        unsigned char again[kExtendedSize];
        StoreExtended(again, LoadExtended(bytes));
        EXPECT_EQ(std::memcmp(bytes, again, kExtendedSize), 0) << static_cast<double>(value);
    }
}

// ---- the bytes of constants

constexpr Extended kConstants[] = {
    0.0L, 1.0L,   -1.0L,   2.5L,          3.0L, 5.0L,  -5.0L,          -0.1L,
    0.1L, 1e300L, 1e-300L, 12345678.875L, kMax, -kMax, 0x1p63L + 1.0L, std::numeric_limits<Extended>::min()};

// Encoded at compile time, as the constants that code compares as bytes are.
constexpr std::array<ExtendedBytes, std::size(kConstants)> EncodeConstants() {
    std::array<ExtendedBytes, std::size(kConstants)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = EncodeExtended(kConstants[i]);
    return all;
}
// Being constexpr, this also proves that EncodeExtended works at compile time: a constant it
// refuses by throwing would stop the build.
constexpr std::array<ExtendedBytes, std::size(kConstants)> kEncodedConstants = EncodeConstants();

TEST(EncodeExtended, GivesTheBytesTheX87StoresForAConstant) {
    for (std::size_t i = 0; i < std::size(kConstants); ++i) {
        ExtendedBytes stored{};
        StoreExtended(stored.data(), kConstants[i]);
        EXPECT_EQ(kEncodedConstants[i], stored) << static_cast<double>(kConstants[i]);
    }
}

// The refusal is a std::domain_error, not the Error that the rounding functions throw. The limit
// lies between the smallest normal value, which is among the constants encoded above, and the
// denormals.
TEST(EncodeExtended, RefusesWhatItCannotEncode) {
    for (Extended value : {kNaN, kInfinity, -kInfinity, kDenormal}) {
        EXPECT_THROW(EncodeExtended(value), std::domain_error) << static_cast<double>(value);
    }
}

// ---- the inline fast paths against the general paths

// 10 bytes from a significand and the sign and exponent field.
std::array<unsigned char, kExtendedSize> Encoding(std::uint64_t significand, std::uint16_t signAndExponent) {
    std::array<unsigned char, kExtendedSize> bytes{};
    std::memcpy(bytes.data(), &significand, 8);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    return bytes;
}

// Encodings of every kind, weighted towards whole numbers around the limit
// of the inline paths and towards fractions next to them.
std::vector<std::array<unsigned char, kExtendedSize>> MixedEncodings() {
    // Gives 2880 encodings: 17 exponents with two signs and 70 significands each, and 500 wholly
    // random ones. The fixed seed keeps the set the same on every call.
    std::vector<std::array<unsigned char, kExtendedSize>> all;
    std::mt19937_64 random(20261222);
    // Less the bias 16383, these reach scales just below one, around 2^23, around the 32-bit limit
    // at 31 and around the 64-bit limit at 63, as well as the zero, denormal, largest finite and
    // NaN or infinity fields.
    const std::uint16_t exponents[] = {0,      1,      0x3FFD, 0x3FFE, 0x3FFF, 0x4000, 0x4015, 0x4016, 0x4017,
                                       0x401D, 0x401E, 0x401F, 0x403D, 0x403E, 0x403F, 0x7FFE, 0x7FFF};
    for (std::uint16_t exponent : exponents) {
        for (std::uint16_t sign : {std::uint16_t{0}, std::uint16_t{0x8000}}) {
            const std::uint16_t se = static_cast<std::uint16_t>(sign | exponent);
            const int scale = static_cast<int>(exponent) - 16383;
            // Marks the significand bits worth less than one. At scale 31 the top 32 bits are the
            // whole part and the mask is the low 32. From scale 63 on there is no fraction, and
            // below zero every bit is one; both are handled apart because the shift count would
            // otherwise leave the range 0 to 63.
            const std::uint64_t fractionMask =
                scale >= 63 ? 0 : (scale < 0 ? ~std::uint64_t{0} : (~std::uint64_t{0} >> (scale + 1)));
            const std::uint64_t significands[] = {
                0, 1, 0x8000000000000000ULL, 0xC000000000000000ULL, 0x4000000000000000ULL, ~std::uint64_t{0}};
            for (std::uint64_t significand : significands) {
                all.push_back(Encoding(significand, se));
            }
            for (int i = 0; i < 16; ++i) {
                const std::uint64_t r = random();
                all.push_back(Encoding(r, se));                                    // anything, integer bit or not
                all.push_back(Encoding((r & ~fractionMask) | (1ULL << 63), se));   // a whole number
                all.push_back(Encoding((r & ~fractionMask & ~(1ULL << 63)), se));  // the same, unnormal
                // A whole number with at most one fraction bit added, at a random position from 0
                // to 63. At scale 31, position 31 adds exactly one half, a tie, while position 40
                // lies outside the mask and adds nothing.
                all.push_back(
                    Encoding(((r & ~fractionMask) | (1ULL << 63)) | (fractionMask & (1ULL << (r >> 58))), se));
            }
        }
    }
    for (int i = 0; i < 500; ++i) all.push_back(Encoding(random(), static_cast<std::uint16_t>(random())));
    return all;
}

// Reduces a call to what a caller can observe: the number or the error's text, and the six x87
// exception flags it raised. The flags are cleared first because they accumulate. Errors of other
// types are not caught and fail the test.
template <typename Work>
std::pair<std::string, std::uint16_t> Outcome(Work&& work) {
    __asm__ volatile("fnclex");
    std::string result;
    try {
        result = std::to_string(work());
    } catch (const Error& e) {
        result = e.what();
    }
    return {result, static_cast<std::uint16_t>(testing::ReadStatusWord() & 0x3F)};
}

// Precision control 24, 53 and 64 bits, every rounding mode, all exceptions
// masked so that every flag an x87 instruction raises stays visible.
std::vector<std::uint16_t> MaskedControlWords() {
    // Twelve words in all. Precision matters as well as rounding, since it shortens x87 sums: with
    // 24 bits and rounding to nearest, 16777216 + 1 gives 16777216.
    std::vector<std::uint16_t> words;
    for (std::uint16_t precision : {std::uint16_t{0x0000}, std::uint16_t{0x0200}, std::uint16_t{0x0300}}) {
        for (unsigned rounding = 0; rounding < 4; ++rounding) {
            words.push_back(ControlWordWithRounding(static_cast<std::uint16_t>(0x007F | precision), rounding));
        }
    }
    return words;
}

// Comparing the stored bytes lets NaNs match and tells the two zeros apart.
TEST(InlinePaths, LoadEveryEncodingAsTheClassificationDoes) {
    for (const auto& bytes : MixedEncodings()) {
        unsigned char inlined[kExtendedSize];
        unsigned char general[kExtendedSize];
        StoreExtended(inlined, LoadExtended(bytes.data()));
        StoreExtended(general, detail::LoadSpecial(bytes.data()));
        EXPECT_EQ(std::memcmp(inlined, general, kExtendedSize), 0);
    }
}

TEST(InlinePaths, RoundEveryEncodingAsTheGeneralPathsDo) {
    const auto encodings = MixedEncodings();
    // Small addends, and both sides of the inline limit in either sign, so that the change from
    // the inline path to the general one is crossed by the addend as well as by the encoding.
    const std::int32_t addends[] = {1,
                                    0,
                                    -1,
                                    5,
                                    detail::kSmallWholeLimit - 1,
                                    -detail::kSmallWholeLimit + 1,
                                    detail::kSmallWholeLimit,
                                    -detail::kSmallWholeLimit};
    for (std::uint16_t word : MaskedControlWords()) {
        ScopedControlWord scoped(word);
        for (const auto& bytes : encodings) {
            const unsigned char* b = bytes.data();
            EXPECT_EQ(Outcome([b] { return RoundBytesToInt32OrRangeError(b); }),
                      Outcome([b] { return detail::RoundBytesToInt32OrRangeErrorSlow(b); }))
                << std::hex << word;
            for (std::int32_t addend : addends) {
                // The reference loads the value through the general path and adds in Extended.
                // Converting the addend is exact, as a 64-bit significand holds every 32-bit
                // integer, so a difference comes from the sum or its rounding.
                EXPECT_EQ(Outcome([b, addend] { return RoundBytesSumToInt32OrRangeError(b, addend); }),
                          Outcome([b, addend] {
                              return RoundSumToInt32OrRangeError(detail::LoadSpecial(b), static_cast<Extended>(addend));
                          }))
                    << std::hex << word << " " << std::dec << addend;
            }
        }
    }
}

}  // namespace
}  // namespace mzb
