#pragma once

#include "step/instance_call.h"
#include "step/instance_table.h"
#include "step/services.h"

namespace mzb::step {

// One simulation step of one instance: the quiet step of an instance at
// rest, or else the general step.
void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services);

// The step without the shortcut of the quiet step, which leaves the same.
void GeneralStep(const InstanceCall& call, InstanceTable& table, const Services& services);

}  // namespace mzb::step
