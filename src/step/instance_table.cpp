#include "step/instance_table.h"

#include <limits>

#include "base/checked_int.h"
#include "base/messages.h"

namespace mzb::step {

std::string& DisplayTexts::Text(int n) {
    if (n < 1 || n > kLineCount) throw messages::RangeError();
    return lines_[n - 1];
}

const std::string& DisplayTexts::Text(int n) const {
    if (n < 1 || n > kLineCount) throw messages::RangeError();
    return lines_[n - 1];
}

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

DisplayTexts& InstanceTable::Entry(std::int32_t instance) {
    if (instance < 0 || instance >= Length()) throw messages::RangeError();
    return entries_[static_cast<std::size_t>(instance)];
}

void InstanceTable::Clear() { std::vector<DisplayTexts>().swap(entries_); }

}  // namespace mzb::step
