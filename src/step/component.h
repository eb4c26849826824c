#pragma once

#include <optional>
#include <string>

#include "base/value_array.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"
#include "platform/system.h"
#include "stamp/date_time_settings.h"
#include "step/instance_call.h"
#include "step/instance_table.h"
#include "step/quiet_step.h"

namespace mzb::step {

// The component as the host sees it, for as long as the module is loaded:
// SimStart and the step of each instance, every instance's display texts,
// and the date and time settings read at load. The exports, the tests and
// the benches all call it.
class Component {
public:
    // Every step works on these files and reads this clock.
    Component(platform::System& files, const platform::Clock& clock) : files_(files), clock_(clock) {}

    // Reads the date and time settings; they keep their defaults if that fails.
    void Load(const platform::RegionalSettings& regional);
    // Prepares one instance at the start of a simulation run: FileReadOK
    // high, both counters at 0, and the table's entry for the user block's
    // instance number made when missing and emptied.
    void SimStart(const ValueArray& outputs, const ValueArray& user);
    // One simulation step of one instance: the quiet step of an instance at
    // rest in the way of this processor, or else the general step, whose
    // errors it throws. What a host calls step after step costs little more
    // than the copy of its texts.
    void CalculateEx(const InstanceCall& call) {
        if (!(TakesWideMoves() ? QuietStepInWideMoves(call) : QuietStepInWords(call))) GeneralStep(call);
    }
    // The quiet step in each of its ways (quiet_step.h): false, having done
    // nothing, for an instance that is not at rest.
    __attribute__((target("sse2"))) bool QuietStepInWideMoves(const InstanceCall& call) const noexcept {
        return step::QuietStepInWideMoves(call, table_);
    }
    bool QuietStepInWords(const InstanceCall& call) const noexcept { return step::QuietStepInWords(call, table_); }
    // The step without the shortcut of the quiet step, which leaves the
    // same. Out of line, so that the way to the quiet step stays short.
    void GeneralStep(const InstanceCall& call);
    // Releases every instance's texts; the host folder is asked again.
    void Unload();

    // What it keeps of every instance.
    InstanceTable& Instances() { return table_; }

private:
    platform::System& files_;
    const platform::Clock& clock_;
    InstanceTable table_;
    stamp::DateTimeSettings settings_;
    // The host program's folder, asked of the system at the first general
    // step: it does not change while the module is loaded.
    std::optional<std::string> hostFolder_;
};

}  // namespace mzb::step
