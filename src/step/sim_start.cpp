/*
 * Puts an instance back to its starting state: both counts at 0, so that the steps delay and
 * signal readiness afresh, and its texts empty.
 */
#include "step/sim_start.h"

#include "base/layout.h"
#include "base/levels.h"

namespace mzb::step {

void ResetInstanceTexts(InstanceTable& table, const ValueArray& user) {
    const std::int32_t instance = user.RoundedToInt32(layout::kInstanceNo);
    // Must come first, as Entry refuses a number without an entry.
    table.EnsureEntry(instance);
    table.Entry(instance).EmptyAll();
}

void SimStart(InstanceTable& table, const ValueArray& outputs, const ValueArray& user) {
    outputs.Set(layout::kReadyOut, kHigh);
    user.Set(layout::kStartupCount, 0);
    user.Set(layout::kReadyCount, 0);
    ResetInstanceTexts(table, user);
}

}  // namespace mzb::step
