#pragma once

#include "base/value_array.h"
#include "host/instance_table.h"

namespace mzb::host {

// Makes sure the table has an entry for the user block's instance number and
// empties its five texts.
void ResetInstanceTexts(TLocalVarsTable& table, const ValueArray& user);

// Prepares one instance at the start of a simulation run.
void SimStart(TLocalVarsTable& table, const ValueArray& outputs, const ValueArray& user);

}  // namespace mzb::host
