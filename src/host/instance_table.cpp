/*
 * Keeps the text lines of each instance in a table indexed by instance number. EnsureEntry has to
 * run before Entry for a new number, because Entry never grows the table and throws the range
 * error instead.
 */
#include "host/instance_table.h"

#include <limits>

#include "base/checked_int.h"
#include "base/messages.h"

namespace mzb::host {

std::string& TLocalVars::Lines(int n) {
    if (n < 1 || n > kLineCount) throw messages::RangeError();
    return lines_[n - 1];
}

const std::string& TLocalVars::Lines(int n) const {
    if (n < 1 || n > kLineCount) throw messages::RangeError();
    return lines_[n - 1];
}

void TLocalVars::EmptyAll() {
    for (int n = 1; n <= kLineCount; ++n) Lines(n).clear();
}

void TLocalVarsTable::EnsureEntry(std::int32_t instance) {
    if (instance < 0) throw messages::RangeError();
    if (instance <= Length() - 1) return;
    const std::int32_t length = CheckedAdd(instance, 1);
    // The table's byte count must stay within the signed 32-bit range.
    if (static_cast<std::uint64_t>(length) * sizeof(TLocalVars) >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        throw messages::RangeError();
    }
    // Growing can move the entries, so references obtained earlier from Entry must not be used
    // afterwards.
    entries_.resize(static_cast<std::size_t>(length));
}

TLocalVars& TLocalVarsTable::Entry(std::int32_t instance) {
    if (instance < 0 || instance >= Length()) throw messages::RangeError();
    return entries_[static_cast<std::size_t>(instance)];
}

// Swapping with an empty vector releases the storage too, which clear() would keep.
void TLocalVarsTable::Clear() { std::vector<TLocalVars>().swap(entries_); }

}  // namespace mzb::host
