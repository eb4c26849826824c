#pragma once

#include "base/extended.h"

// The two counters of the user block, where the general step counts and
// the quiet step sees them resting.
namespace mzb::step {

// The start-up count: steps of delay before the first step, which leaves
// the count where it rests from then on.
constexpr Extended kStartupSteps = 2.0L;
constexpr Extended kStartupDone = 3.0L;
// The ready count: steps after a file operation until FileReadOK is high
// again, where the count rests.
constexpr Extended kReadySteps = 3.0L;

}  // namespace mzb::step
