/*
 * Puts an instance into its starting state, with its display texts emptied last.
 */
#include "step/sim_start.h"

#include "base/component_facts.h"
#include "base/levels.h"

namespace mzb::step {

void ResetInstanceTexts(InstanceTable& table, const ValueArray& user) {
    const std::int32_t instance = user.RoundedToInt32(facts::kInstanceNo.index);
    table.EnsureEntry(instance);
    table.Entry(instance).EmptyAll();
}

void SimStart(InstanceTable& table, const ValueArray& outputs, const ValueArray& user) {
    outputs.Set(facts::kReady.channel, kHigh);
    // Two steps only count this up, 0 to 1 to 2; the third reads the line file.
    user.Set(facts::kStartupCount.index, 0);
    user.Set(facts::kReadyCount.index, 0);
    ResetInstanceTexts(table, user);
}

}  // namespace mzb::step
