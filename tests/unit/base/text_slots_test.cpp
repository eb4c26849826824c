/*
 * Checks how TextSlots reads and writes texts through a table of char pointers. SlotFixture owns
 * five real buffers for slots 0 to 4 and leaves the other pointers null. Each test adjusts the
 * pointers first, then calls Slots() and inspects the buffers themselves. Guard bytes behind the
 * capacity reveal a write that runs too far.
 */
#include "base/text_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::array<char*, TextSlots::kSlotCount> pointers{};

    SlotFixture() {
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            buffers[i].assign(TextSlots::kOutputCapacity + kGuard, '#');
            pointers[i] = buffers[i].data();
        }
    }
    // Built anew on each call, so a test changes pointers before it asks for the slots.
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
    // "abc" fills bytes 0 to 2 and its zero byte 3, so byte 4 must still hold the fill.
    EXPECT_EQ(fixture.buffers[2][4], '#');
}

TEST(TextSlots, CutsALongTextToTheBufferCapacity) {
    SlotFixture fixture;
    for (std::size_t length : {std::size_t{254}, std::size_t{255}, std::size_t{256}, std::size_t{5000}}) {
        const std::string text(length, 'x');
        fixture.Slots().Write(4, text);
        // At 254 the substr gives the whole text; from 255 on it gives 255 characters, which
        // leaves room for the zero.
        EXPECT_EQ(std::string(fixture.buffers[4].data()), text.substr(0, 255)) << length;
        EXPECT_TRUE(fixture.GuardIntact(4)) << length;
    }
}

// Both ways of a write, each checked at every length a buffer takes and
// past it: the text's bytes, the zero behind them, and nothing more.
struct WriteWay {
    const char* name;
    void (*write)(const TextSlots& slots, int index, const std::string& text);
};
const WriteWay kWriteWays[] = {
    {"in words", [](const TextSlots& slots, int index, const std::string& text) { slots.Write(index, text); }},
    {"in 16-byte moves",
     [](const TextSlots& slots, int index, const std::string& text) { slots.WriteWide(index, text); }},
};

TEST(TextSlots, WritesEveryLengthByteForByteInBothWays) {
    for (const WriteWay& way : kWriteWays) {
        for (std::size_t length = 0; length <= TextSlots::kOutputCapacity + 44; ++length) {
            SlotFixture fixture;
            std::string text(length, '\0');
            // Steps of 7 through 26 letters repeat only after 26 bytes, so a block of 16 copied to
            // the wrong place shows up.
            for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
            way.write(fixture.Slots(), 3, text);
            const std::size_t kept = std::min(length, TextSlots::kOutputCapacity - 1);
            // The zero is added as a char, since a "\0" literal would append nothing. Length 300
            // keeps 255 bytes, then the zero, then 16 fill bytes.
            std::string expected = text.substr(0, kept) + '\0';
            expected += std::string(fixture.buffers[3].size() - expected.size(), '#');
            EXPECT_EQ(std::string(fixture.buffers[3].begin(), fixture.buffers[3].end()), expected)
                << way.name << ", " << length << " bytes";
        }
    }
}

TEST(TextSlots, GivesTheRangeErrorForAnIndexOutsideTheTable) {
    SlotFixture fixture;
    // An index outside the table throws, whereas a null pointer inside it is passed over silently.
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
