#pragma once

#include <cstdint>

#include "refhost/src/language/host_parts.h"

// The clock a module sees: its import of GetLocalTime is pointed at
// FakeGetLocalTime, which gives the scenario's time or, until a scenario sets
// one, the real local time.
namespace mzb::refhost::fake_clock {

void Set(const ClockReading& reading);
// ScenarioError when the clock is real or the result leaves the calendar.
void Advance(std::int64_t milliseconds);
void UseRealClock();
bool IsFake();

// The address to patch into the module's import table.
const void* Replacement();

}  // namespace mzb::refhost::fake_clock
