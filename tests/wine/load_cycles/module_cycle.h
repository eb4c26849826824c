#pragma once

#include <string>

namespace mzb::loadcycles {

// One cycle as a host runs it: load the module, SimStart, steps that create
// the line file, add an entry and remove it again, one step of an instance
// without a SimStart (which must fail with the module's error), and unload.
// Answers what went wrong, or an empty text.
std::string RunCycle(const std::string& modulePath, const std::string& lineFile);

}  // namespace mzb::loadcycles
