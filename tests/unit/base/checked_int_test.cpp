/*
 * Checks 32-bit addition and subtraction at both ends of the range: results that just fit, and the
 * error for those one step beyond.
 */
#include "base/checked_int.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/error_of.h"

namespace mzb {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Without an error this gives "", so a missed overflow shows as a failed comparison.
std::string MessageOf(std::int32_t (*operation)(std::int32_t, std::int32_t), std::int32_t a, std::int32_t b) {
    return testing::ErrorOf([&] { operation(a, b); });
}

TEST(CheckedArithmetic, WorksInsideTheRange) {
    EXPECT_EQ(CheckedAdd(kMax - 1, 1), kMax);
    EXPECT_EQ(CheckedAdd(kMin, -0), kMin);
    EXPECT_EQ(CheckedSub(kMin + 1, 1), kMin);
    // Exactly the lower limit: -1 - 2147483647 = -2147483648.
    EXPECT_EQ(CheckedSub(-1, kMax), kMin);
}

TEST(CheckedArithmetic, GivesTheIntegerOverflowErrorOutsideIt) {
    EXPECT_EQ(MessageOf(CheckedAdd, kMax, 1), messages::kIntegerOverflow);
    EXPECT_EQ(MessageOf(CheckedAdd, kMin, -1), messages::kIntegerOverflow);
    EXPECT_EQ(MessageOf(CheckedSub, kMin, 1), messages::kIntegerOverflow);
    // The negated minimum is 2147483648, one more than kMax.
    EXPECT_EQ(MessageOf(CheckedSub, 0, kMin), messages::kIntegerOverflow);
}

}  // namespace
}  // namespace mzb
