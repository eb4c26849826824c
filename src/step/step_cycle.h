#pragma once

#include "step/instance_call.h"
#include "step/instance_table.h"
#include "step/services.h"

namespace mzb::step {

// One simulation step of one instance.
void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services);

}  // namespace mzb::step
