#pragma once

#include <cstdint>

namespace mzb::refhost {

// Microseconds on the machine's monotonic clock (the performance counter),
// which is one for all processes: the times of several hosts on one file
// can be set side by side.
std::int64_t MachineMicroseconds();

}  // namespace mzb::refhost
