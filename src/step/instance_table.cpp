/*
 * Keeps the display texts by instance number; every check in EnsureEntry runs before the table is
 * resized.
 */
#include "step/instance_table.h"

#include <limits>

#include "base/checked_int.h"
#include "base/messages.h"

namespace mzb::step {

void DisplayTexts::ThrowRangeError() { throw messages::RangeError(); }

void DisplayTexts::EmptyAll() {
    for (int n = 1; n <= kLineCount; ++n) Text(n).clear();
}

void InstanceTable::EnsureEntry(std::int32_t instance) {
    if (instance < 0) throw messages::RangeError();
    if (instance <= Length() - 1) return;
    const std::int32_t length = CheckedAdd(instance, 1);
    // The table's byte count must stay within the signed 32-bit range.
    if (static_cast<std::uint64_t>(length) * sizeof(DisplayTexts) >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        throw messages::RangeError();
    }
    entries_.resize(static_cast<std::size_t>(length));
}

// Swapping with an empty vector also gives back the table's memory, which clear() would keep.
void InstanceTable::Clear() { std::vector<DisplayTexts>().swap(entries_); }

}  // namespace mzb::step
