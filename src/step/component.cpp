#include "step/component.h"

#include "linefile/location.h"
#include "step/sim_start.h"
#include "step/step_cycle.h"

namespace mzb::step {

void Component::Load(const platform::RegionalSettings& regional) { settings_ = stamp::LoadDateTimeSettings(regional); }

void Component::SimStart(const ValueArray& outputs, const ValueArray& user) { step::SimStart(table_, outputs, user); }

void Component::GeneralStep(const InstanceCall& call, platform::System& files, const platform::Clock& clock) {
    if (!hostFolder_) hostFolder_ = linefile::HostFolder(files.ExecutablePath());
    step::GeneralStep(call, table_, Services{files, clock, settings_, *hostFolder_});
}

void Component::Unload() {
    table_.Clear();
    hostFolder_.reset();
}

}  // namespace mzb::step
