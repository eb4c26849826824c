#include "base/text_slots.h"

#include <algorithm>
#include <cstring>

#include "base/messages.h"

namespace mzb {

std::string_view TextSlots::Read(int index) const {
    const char* text = slots_[index];
    return text == nullptr ? std::string_view() : std::string_view(text);
}

void TextSlots::Write(int index, std::string_view text) const {
    if (index < 0 || index >= kSlotCount) throw messages::RangeError();
    char* buffer = slots_[index];
    if (buffer == nullptr) return;
    const std::size_t length = std::min(text.size(), kOutputCapacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace mzb
