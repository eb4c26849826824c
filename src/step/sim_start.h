#pragma once

#include "base/value_array.h"
#include "step/instance_table.h"

namespace mzb::step {

// Makes sure the table has an entry for the user block's instance number and
// empties its five texts.
void ResetInstanceTexts(InstanceTable& table, const ValueArray& user);

// Prepares one instance at the start of a simulation run.
void SimStart(InstanceTable& table, const ValueArray& outputs, const ValueArray& user);

}  // namespace mzb::step
