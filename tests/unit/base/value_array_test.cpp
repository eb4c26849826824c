#include "base/value_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace mzb {
namespace {

TEST(ValueArray, UsesA10ByteStrideWithoutAlignment) {
    // 101 entries starting at an odd address, with a guard byte on either side.
    std::vector<unsigned char> memory(1 + 1010 + 1, 0xAB);
    ValueArray array(memory.data() + 1);
    for (int i = 0; i <= 100; ++i) array.Set(i, static_cast<Extended>(i) + 0.25L);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(array.Get(i), static_cast<Extended>(i) + 0.25L);
    EXPECT_EQ(memory.front(), 0xAB);
    EXPECT_EQ(memory.back(), 0xAB);

    // 5.0 is significand 0xA000000000000000, exponent 0x4001, at bytes 10*n+1.
    array.Set(3, 5.0L);
    const unsigned char expected[kExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40};
    EXPECT_EQ(std::vector<unsigned char>(memory.begin() + 31, memory.begin() + 41),
              std::vector<unsigned char>(expected, expected + kExtendedSize));
    EXPECT_EQ(array.Get(2), 2.25L);
    EXPECT_EQ(array.Get(4), 4.25L);
}

TEST(ValueArray, KeepsEveryBitOfAnExtendedValue) {
    unsigned char memory[kExtendedSize * 2] = {};
    ValueArray array(memory);
    const Extended precise = 1.0L + 0x1p-63L;  // needs all 64 significand bits
    array.Set(1, precise);
    EXPECT_EQ(array.Get(1), precise);
    EXPECT_NE(static_cast<double>(array.Get(1)), static_cast<double>(precise) + 1);
}

}  // namespace
}  // namespace mzb
