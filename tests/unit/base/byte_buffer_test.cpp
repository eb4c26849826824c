// The kept block: a buffer of a whole file reuses the block of the one let
// go before it, never one still in use, and never gives a buffer less room
// than it asked for.
#include "base/byte_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace mzb {
namespace {

constexpr std::size_t kLarge = 3 * detail::kLargeBlock;

ByteBuffer Filled(std::size_t size, char with) {
    ByteBuffer bytes;
    bytes.resize(size);
    for (char& c : bytes) c = with;
    return bytes;
}

TEST(ByteBuffer, ALargeBlockLetGoServesTheNextBufferThatFitsIt) {
    const char* first = nullptr;
    {
        const ByteBuffer bytes = Filled(kLarge, 'a');
        first = bytes.data();
    }
    ByteBuffer next = Filled(kLarge - 100, 'b');
    EXPECT_EQ(next.data(), first);
    EXPECT_EQ(View(next), std::string(kLarge - 100, 'b'));
    // Grown past the block's true size: moved, and the content with it.
    next.resize(kLarge + 1, 'c');
    EXPECT_EQ(View(next).substr(kLarge - 101, 2), "bc");
}

TEST(ByteBuffer, BuffersAliveAtOnceHaveBlocksOfTheirOwn) {
    { const ByteBuffer kept = Filled(kLarge, 'a'); }
    const ByteBuffer one = Filled(kLarge, 'a');
    const ByteBuffer two = Filled(kLarge, 'b');
    EXPECT_NE(one.data(), two.data());
    EXPECT_EQ(View(one), std::string(kLarge, 'a'));
    EXPECT_EQ(View(two), std::string(kLarge, 'b'));
}

TEST(ByteBuffer, TheBlockLetGoLastIsKept) {
    const char* last = nullptr;
    {
        const ByteBuffer first = Filled(2 * kLarge, 'a');
        const ByteBuffer second = Filled(2 * kLarge, 'b');
        last = first.data();  // destroyed after the second
    }
    const ByteBuffer next = Filled(2 * kLarge, 'c');
    EXPECT_EQ(next.data(), last);
}

// A kept block too small for the next buffer is released for a new one.
TEST(ByteBuffer, AKeptBlockTooSmallGivesWay) {
    { const ByteBuffer small = Filled(kLarge, 'a'); }
    const ByteBuffer large = Filled(3 * kLarge, 'b');
    EXPECT_EQ(View(large), std::string(3 * kLarge, 'b'));
}

}  // namespace
}  // namespace mzb
