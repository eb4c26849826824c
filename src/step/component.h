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

// The component as the host sees it for as long as the module is loaded:
// every instance's display texts and the date and time settings read at load.
class Component {
public:
    // Reads the date and time settings; they keep their defaults if that fails.
    void Load(const platform::RegionalSettings& regional);
    // Prepares one instance at the start of a simulation run.
    void SimStart(const ValueArray& outputs, const ValueArray& user);
    // One simulation step of one instance: the quiet step where it answers
    // for the instance, the general step otherwise.
    void CalculateEx(const InstanceCall& call, platform::System& files, const platform::Clock& clock) {
        if (!QuietStep(call)) GeneralStep(call, files, clock);
    }
    // The two apart, for the entry point, which catches the general step's
    // errors alone (see QuietStep): what a host calls step after step
    // costs little more than the copy of its texts.
    bool QuietStep(const InstanceCall& call) noexcept { return step::QuietStep(call, table_); }
    void GeneralStep(const InstanceCall& call, platform::System& files, const platform::Clock& clock);
    // Releases every instance's texts.
    void Unload();

private:
    InstanceTable table_;
    stamp::DateTimeSettings settings_;
    // The host program's folder, asked of the system at the first step: it
    // does not change while the module is loaded.
    std::optional<std::string> hostFolder_;
};

}  // namespace mzb::step
