/*
 * Checks reading and writing of texts through a table of char pointers, using real buffers with
 * guard bytes behind them. Tests change the fixture's pointers directly and then call through
 * Slots(), which wraps the same table each time.
 */
#include "base/text_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/error.h"

namespace mzb {
namespace {

// A slot table whose output buffers hold exactly the capacity, then guard bytes.
struct SlotFixture {
    static constexpr std::size_t kGuard = 16;
    std::array<std::vector<char>, 5> buffers;
    // Only slots 0 to 4 get buffers. The braces leave the others null, which the reading test
    // relies on for slot 8.
    std::array<char*, TextSlots::kSlotCount> pointers{};

    SlotFixture() {
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            // The filler is not a zero, so a text ends only where Write has put its terminator.
            buffers[i].assign(TextSlots::kOutputCapacity + kGuard, '#');
            pointers[i] = buffers[i].data();
        }
    }
    TextSlots Slots() const { return TextSlots(pointers.data()); }
    bool GuardIntact(std::size_t slot) const {
        for (std::size_t i = TextSlots::kOutputCapacity; i < buffers[slot].size(); ++i) {
            if (buffers[slot][i] != '#') return false;
        }
        return true;
    }
};

TEST(TextSlots, ReadsATextUpToItsZeroAndANullPointerAsEmpty) {
    SlotFixture fixture;
    char path[] = "D:\\Listen\\a.dat";
    fixture.pointers[7] = path;
    EXPECT_EQ(fixture.Slots().Read(7), "D:\\Listen\\a.dat");
    EXPECT_EQ(fixture.Slots().Read(8), "");
}

TEST(TextSlots, WritesTheTextAndAZero) {
    SlotFixture fixture;
    fixture.Slots().Write(2, "abc");
    EXPECT_EQ(std::string(fixture.buffers[2].data()), "abc");
    // The text takes bytes 0 to 2 and its zero byte 3, so byte 4 shows that the rest is not
    // padded.
    EXPECT_EQ(fixture.buffers[2][4], '#');
}

TEST(TextSlots, CutsALongTextToTheBufferCapacity) {
    SlotFixture fixture;
    // 254 and 255 characters stay whole, 256 loses one. The buffer is reused, so each pass also
    // has to end its text itself.
    for (std::size_t length : {std::size_t{254}, std::size_t{255}, std::size_t{256}, std::size_t{5000}}) {
        const std::string text(length, 'x');
        fixture.Slots().Write(4, text);
        EXPECT_EQ(std::string(fixture.buffers[4].data()), text.substr(0, 255)) << length;
        EXPECT_TRUE(fixture.GuardIntact(4)) << length;
    }
}

TEST(TextSlots, GivesTheRangeErrorForAnIndexOutsideTheTable) {
    SlotFixture fixture;
    EXPECT_THROW(fixture.Slots().Write(101, "x"), Error);
    EXPECT_THROW(fixture.Slots().Write(-1, "x"), Error);
}

TEST(TextSlots, LeavesASlotWithoutBufferAlone) {
    SlotFixture fixture;
    fixture.pointers[1] = nullptr;
    EXPECT_NO_THROW(fixture.Slots().Write(1, "x"));
}

}  // namespace
}  // namespace mzb
