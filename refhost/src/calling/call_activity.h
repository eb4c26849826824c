#pragma once

#include <cstdint>

namespace mzb::refhost::call_activity {

// Counts of the module calls begun and ended, readable from any thread: a
// file holder tells by them whether the module was called while it held
// its file.
void Begin();
void End();
std::uint32_t Begun();
std::uint32_t Ended();

}  // namespace mzb::refhost::call_activity
