/*
 * Reads slot texts in place and raises the range error for Write.
 */
#include "base/text_slots.h"

#include "base/messages.h"

namespace mzb {

// The view borrows the slot's buffer; index must lie within 0 to 100.
std::string_view TextSlots::Read(int index) const {
    const char* text = slots_[index];
    return text == nullptr ? std::string_view() : std::string_view(text);
}

void TextSlots::ThrowRangeError() { throw messages::RangeError(); }

}  // namespace mzb
