#pragma once

#include <cstdint>

namespace mzb::loadcycles {

// The process's working set, from GetProcessMemoryInfo.
std::uint64_t WorkingSetBytes();

// The lowest thread-local storage index that is free: TlsAlloc hands out the
// lowest one, so a slot that a module takes and never frees shows here.
unsigned long FirstFreeTlsSlot();

// The value of a handle opened now: handles are numbered from the lowest free
// entry of the process's table, so one that a module leaves open shows here.
unsigned long NextHandleValue();

}  // namespace mzb::loadcycles
