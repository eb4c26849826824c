#pragma once

#include "base/text_slots.h"
#include "base/value_array.h"

namespace mzb::step {

// The host's arrays and text slots of one instance, as one call hands them over.
struct InstanceCall {
    ValueArray inputs;
    ValueArray outputs;
    ValueArray user;
    TextSlots slots;
};

}  // namespace mzb::step
