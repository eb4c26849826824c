#pragma once

#include "base/text_slots.h"
#include "base/value_array.h"
#include "host/instance_table.h"
#include "linefile/services.h"

namespace mzb::step {

// The host's arrays and text slots of one instance, as one call hands them over.
struct InstanceCall {
    ValueArray inputs;
    ValueArray outputs;
    ValueArray user;
    TextSlots slots;
};

// One simulation step of one instance.
void CalculateEx(const InstanceCall& call, host::TLocalVarsTable& table, const linefile::Services& services);

}  // namespace mzb::step
