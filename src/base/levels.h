#pragma once

#include "base/extended.h"

namespace mzb {

// An input above this is high.
constexpr Extended kThreshold = 2.5L;
// Levels the module drives.
constexpr Extended kHigh = 5.0L;
constexpr Extended kLow = 0.0L;

inline bool IsHigh(Extended value) { return Greater(value, kThreshold); }

}  // namespace mzb
