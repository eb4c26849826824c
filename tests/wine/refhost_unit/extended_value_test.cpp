/*
 * Checks the text forms of 80-bit extended values in both directions. One table parses text and
 * compares bits, a second starts from bits and compares the text shown, and a last test sends
 * values through both functions and expects the same bits. Values are compared as 20 hex digits,
 * so signed zeros and NaNs, which == cannot tell apart or match, are compared exactly too.
 */
#include "refhost/src/reporting/extended_value.h"

#include <gtest/gtest.h>

#include <string>

namespace mzb::refhost {
namespace {

// Four digits of sign and exponent and sixteen of significand, zero-padded and in capitals.
// ParseExtended takes the same digits after "raw:".
std::string Raw(const RawExtended& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X%016llX", value.SignAndExponent(),
                  static_cast<unsigned long long>(value.Significand()));
    return text;
}

struct ParseCase {
    const char* text;
    const char* raw;  // sign and exponent, then the significand
};

class ParseExtendedTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseExtendedTest, GivesTheExactBits) {
    const std::optional<RawExtended> value = ParseExtended(GetParam().text);
    ASSERT_TRUE(value) << GetParam().text;
    EXPECT_EQ(Raw(*value), GetParam().raw) << GetParam().text;
}

// The exponent is biased by 3FFF and the significand keeps its leading 1 as the top bit. So 2.5 =
// 1.25 * 2^1 gives 4000 and A000000000000000, and 2^31 gives 3FFF + 1F = 401E. For 0.1 = 1.6 *
// 2^-4 the endless C digits round up to a final D. The quiet nan has the two top significand bits
// set, while snan has the second one clear.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseExtendedTest,
    ::testing::Values(ParseCase{"0", "00000000000000000000"}, ParseCase{"-0", "80000000000000000000"},
                      ParseCase{"1", "3FFF8000000000000000"}, ParseCase{"2.5", "4000A000000000000000"},
                      ParseCase{"-1", "BFFF8000000000000000"}, ParseCase{"2147483648.0", "401E8000000000000000"},
                      // 0.1 rounded to 64 significant bits, not to a double's 53
                      ParseCase{"0.1", "3FFBCCCCCCCCCCCCCCCD"},
                      // beyond the range of a double
                      ParseCase{"1e4000", "73E6D1BA8323FE558C61"}, ParseCase{"inf", "7FFF8000000000000000"},
                      ParseCase{"-inf", "FFFF8000000000000000"}, ParseCase{"nan", "7FFFC000000000000000"},
                      ParseCase{"-nan", "FFFFC000000000000000"}, ParseCase{"snan", "7FFFA000000000000000"},
                      ParseCase{"raw:40003000000000000000", "40003000000000000000"},
                      ParseCase{"raw:3fff8000000000000001", "3FFF8000000000000001"}));

TEST(ParseExtended, RefusesWhatIsNoValue) {
    // The whole text must be a value, so a valid start such as "1x" is not enough. The last raw
    // text has the full 20 characters and fails only for its G, while "raw:123" is too short. C's
    // strtold would take "0x10", " 1" and "infinity", which are refused here.
    for (const char* text :
         {"", "1x", "0x10", "nan2", "raw:123", "raw:4000300000000000000G", "1,5", " 1", "infinity"}) {
        EXPECT_FALSE(ParseExtended(text)) << text;
    }
}

struct FormatCase {
    const char* raw;
    const char* shown;
};

class FormatExtendedTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatExtendedTest, ShowsTheValue) {
    // Starting from raw bits keeps decimal rounding out of this test and reaches encodings that no
    // decimal text gives.
    const std::optional<RawExtended> value = ParseExtended(std::string("raw:") + GetParam().raw);
    ASSERT_TRUE(value);
    EXPECT_EQ(FormatExtended(*value), GetParam().shown);
}

// The value next to 1 is 1 + 2^-63, about 1 + 1.08e-19, hence the 20 digits. Of the last raw
// cases, 4000 with 3000000000000000 or with zero lacks the leading 1 that its exponent calls for,
// and 0000 with 8000000000000000 has a leading 1 that a zero exponent does not go with.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatExtendedTest,
    ::testing::Values(FormatCase{"00000000000000000000", "0"}, FormatCase{"80000000000000000000", "-0"},
                      FormatCase{"4001A000000000000000", "5"}, FormatCase{"400C9C40000000000000", "10000"},
                      FormatCase{"401E8000000000000000", "2147483648"}, FormatCase{"4000A000000000000000", "2.5"},
                      FormatCase{"3FFBCCCCCCCCCCCCCCCD", "0.1"},
                      // the value next to 1 needs all 20 digits
                      FormatCase{"3FFF8000000000000001", "1.0000000000000000001"},
                      FormatCase{"73E6D1BA8323FE558C61", "1e+4000"}, FormatCase{"7FFF8000000000000000", "inf"},
                      FormatCase{"FFFF8000000000000000", "-inf"}, FormatCase{"7FFFC000000000000000", "nan"},
                      FormatCase{"FFFFC000000000000000", "-nan"},
                      // encodings printf cannot be trusted with are shown as their bits
                      FormatCase{"7FFFA000000000000000", "raw:7FFFA000000000000000"},
                      FormatCase{"7FFFC000000000000001", "raw:7FFFC000000000000001"},
                      FormatCase{"40003000000000000000", "raw:40003000000000000000"},
                      FormatCase{"40000000000000000000", "raw:40000000000000000000"},
                      FormatCase{"00008000000000000000", "raw:00008000000000000000"}));

TEST(FormatExtended, ReadsBackAsTheSameBits) {
    // The values include a denormal (-1e-4940) and the smallest normal and largest finite
    // magnitudes. The last text needs more than 64 bits and rounds to 1e20, so the bits of the
    // first parse are the yardstick, not the text.
    for (const char* text : {"0.1", "-1e-4940", "3.3621031431120935063e-4932", "1.1897314953572317650e4932",
                             "123456789.123456789", "-2147483648.5", "1e20", "99999999999999999999"}) {
        const std::optional<RawExtended> value = ParseExtended(text);
        ASSERT_TRUE(value) << text;
        const std::optional<RawExtended> again = ParseExtended(FormatExtended(*value));
        ASSERT_TRUE(again) << text << " shown as " << FormatExtended(*value);
        EXPECT_EQ(Raw(*again), Raw(*value)) << text << " shown as " << FormatExtended(*value);
    }
}

}  // namespace
}  // namespace mzb::refhost
