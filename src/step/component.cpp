#include "step/component.h"

#include "base/component_facts.h"
#include "base/levels.h"
#include "linefile/location.h"
#include "step/general_step.h"

namespace mzb::step {

void Component::Load(const platform::RegionalSettings& regional) { settings_ = stamp::LoadDateTimeSettings(regional); }

void Component::SimStart(const ValueArray& outputs, const ValueArray& user) {
    outputs.Set(facts::kReady.channel, kHigh);
    user.Set(facts::kStartupCount.index, 0);
    user.Set(facts::kReadyCount.index, 0);
    const std::int32_t instance = user.RoundedToInt32(facts::kInstanceNo.index);
    table_.EnsureEntry(instance);
    table_.Entry(instance).EmptyAll();
}

void Component::GeneralStep(const InstanceCall& call) {
    if (!hostFolder_) hostFolder_ = linefile::HostFolder(files_.ExecutablePath());
    // An instance without an entry (a negative number, or none started since
    // the load) is refused before anything is written.
    const std::int32_t instance = call.user.RoundedToInt32(facts::kInstanceNo.index);
    RunGeneralStep(call, table_.Entry(instance), Services{files_, clock_, settings_, *hostFolder_});
}

void Component::Unload() {
    table_.Clear();
    hostFolder_.reset();
}

}  // namespace mzb::step
