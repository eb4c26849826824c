/*
 * Writes pin names as a length byte followed by the characters. Input names come straight from a
 * table; output names are searched among the number outputs first and otherwise built from a
 * prefix and the channel number.
 */
#include "host/pin_table.h"

#include <cstring>
#include <string_view>

namespace mzb::host {

namespace {

// The length must fit one byte, so a name may have at most 255 characters.
void WritePinName(std::string_view name, unsigned char* buffer) {
    buffer[0] = static_cast<unsigned char>(name.size());
    std::memcpy(buffer + 1, name.data(), name.size());
}

}  // namespace

void WriteInputName(std::uint8_t channel, unsigned char* buffer) {
    if (channel < facts::kInputs.size()) WritePinName(facts::kInputs[channel].name, buffer);
}

void WriteOutputName(std::uint8_t channel, unsigned char* buffer) {
    for (const facts::Pin& pin : facts::kNumberOutputs) {
        if (pin.channel == channel) return WritePinName(pin.name, buffer);
    }
    // The prefix and up to three digits, built without the heap.
    constexpr std::size_t kPrefixLength = facts::kTextOutputPrefix.size();
    char name[kPrefixLength + 3] = {};
    facts::kTextOutputPrefix.copy(name, kPrefixLength);
    std::size_t length = kPrefixLength;
    char digits[3];
    std::size_t count = 0;
    // Digits come out lowest first and are reversed below: 104 yields 4, 0, 1. Testing after the
    // store gives channel 0 its single digit.
    for (unsigned rest = channel;; rest /= 10) {
        digits[count++] = static_cast<char>('0' + rest % 10);
        if (rest < 10) break;
    }
    while (count > 0) name[length++] = digits[--count];
    WritePinName(std::string_view(name, length), buffer);
}

}  // namespace mzb::host
