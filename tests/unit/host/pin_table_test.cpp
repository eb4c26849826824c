/*
 * Checks the pin names, written into a caller's buffer as a length byte followed by the
 * characters. Each buffer starts out filled with a marker, so a test sees both the name and any
 * byte written behind it.
 */
#include "host/pin_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace mzb::host {
namespace {

// An untouched buffer reads as a name of 238 markers, which matches no expected name.
constexpr unsigned char kMarker = 0xEE;

using Buffer = std::array<unsigned char, 256>;

Buffer Fresh() {
    Buffer buffer;
    buffer.fill(kMarker);
    return buffer;
}

// The length-prefixed name at the start of the buffer, checking that no byte
// behind it was written.
std::string NameIn(const Buffer& buffer) {
    // The length is at most 255, so 1 + length never exceeds the 256 bytes of the buffer.
    const std::size_t length = buffer[0];
    for (std::size_t i = 1 + length; i < buffer.size(); ++i) {
        if (buffer[i] != kMarker) return "<byte " + std::to_string(i) + " written>";
    }
    return std::string(buffer.begin() + 1, buffer.begin() + 1 + length);
}

struct PinCase {
    int channel;
    const char* name;
};

// "$E1" becomes 3, '$', 'E', '1'. The byte after it has to keep its marker, so a terminating zero
// would fail the test.
TEST(InputName, WritesEachInputAsLengthAndCharacters) {
    const PinCase cases[] = {{0, "$E1"},       {1, "|Add/Sub"}, {2, "/RST"}, {3, "$WtDtZtPos"},
                             {4, "maxZeilen"}, {5, "U/D"},      {6, "|CLK"}, {7, "$PfadDatei"}};
    for (const PinCase& c : cases) {
        Buffer buffer = Fresh();
        WriteInputName(static_cast<std::uint8_t>(c.channel), buffer.data());
        EXPECT_EQ(NameIn(buffer), c.name) << c.channel;
        EXPECT_EQ(buffer[0], std::string(c.name).size()) << c.channel;
    }
}

TEST(InputName, WritesNothingForChannelsBeyondTheInputs) {
    for (int channel : {8, 9, 100, 255}) {
        Buffer buffer = Fresh();
        WriteInputName(static_cast<std::uint8_t>(channel), buffer.data());
        // The whole buffer is compared, so even a length byte of 0 would count as written.
        EXPECT_EQ(buffer, Fresh()) << channel;
    }
}

// Unlike inputs, channels past the last output still get a name, made from their number.
TEST(OutputName, NamesTheNumericOutputsAndNumbersEveryOtherChannel) {
    const PinCase cases[] = {{0, "$LN0"},   {4, "$LN4"},   {5, "istZeilen"}, {6, "FileReadOK"}, {7, "$LN7"},
                             {10, "$LN10"}, {99, "$LN99"}, {100, "$LN100"},  {255, "$LN255"}};
    for (const PinCase& c : cases) {
        Buffer buffer = Fresh();
        WriteOutputName(static_cast<std::uint8_t>(c.channel), buffer.data());
        EXPECT_EQ(NameIn(buffer), c.name) << c.channel;
    }
}

TEST(PinCounts, AreEightInputsAndSevenOutputs) {
    EXPECT_EQ(kInputCount, 8);
    EXPECT_EQ(kOutputCount, 7);
}

}  // namespace
}  // namespace mzb::host
