#include "host/pin_table.h"

#include <array>
#include <cstring>
#include <string_view>

#include "base/layout.h"

namespace mzb::host {

namespace {

constexpr std::array<std::string_view, kInputCount> kInputNames = {
    "$E1", "|Add/Sub", "/RST", "$WtDtZtPos", "maxZeilen", "U/D", "|CLK", "$PfadDatei",
};

void WritePinName(std::string_view name, unsigned char* buffer) {
    buffer[0] = static_cast<unsigned char>(name.size());
    std::memcpy(buffer + 1, name.data(), name.size());
}

}  // namespace

void WriteInputName(std::uint8_t channel, unsigned char* buffer) {
    if (channel < kInputNames.size()) WritePinName(kInputNames[channel], buffer);
}

void WriteOutputName(std::uint8_t channel, unsigned char* buffer) {
    switch (channel) {
    case layout::kLineCountOut: WritePinName("istZeilen", buffer); return;
    case layout::kReadyOut: WritePinName("FileReadOK", buffer); return;
    default: break;
    }
    // "$LN" and up to three digits, built without the heap.
    char name[6] = {'$', 'L', 'N'};
    std::size_t length = 3;
    char digits[3];
    std::size_t count = 0;
    for (unsigned rest = channel;; rest /= 10) {
        digits[count++] = static_cast<char>('0' + rest % 10);
        if (rest < 10) break;
    }
    while (count > 0) name[length++] = digits[--count];
    WritePinName(std::string_view(name, length), buffer);
}

}  // namespace mzb::host
