#pragma once

#include "base/component_facts.h"
#include "base/levels.h"
#include "base/value_array.h"

// The falls a step acts on: an input against the previous value of it that
// the user block keeps. Each compare is quiet, and each is made only where
// the step asks for it, so that a step raises the flags of what it looked at.
namespace mzb::step {

constexpr Extended kAddFloor = 0.0L;      // a fall of the trigger to this up to the threshold adds
constexpr Extended kRemoveFloor = -5.0L;  // a fall to this up to the ceiling removes
constexpr Extended kRemoveCeiling = -0.1L;

inline bool ClockFalls(const ValueArray& in, const ValueArray& user) {
    return LessOrEqual(in.Get(facts::kClock.channel), kThreshold) && IsHigh(user.Get(facts::kPrevClock.index));
}

inline bool ResetFalls(const ValueArray& in, const ValueArray& user) {
    return Less(in.Get(facts::kReset.channel), kThreshold) && IsHigh(user.Get(facts::kPrevReset.index));
}

inline bool TriggerFallsToAdd(const ValueArray& in, const ValueArray& user) {
    const Extended value = in.Get(facts::kAddSub.channel);
    return GreaterOrEqual(value, kAddFloor) && Less(value, kThreshold) && IsHigh(user.Get(facts::kPrevAddSub.index));
}

inline bool TriggerFallsToRemove(const ValueArray& in, const ValueArray& user) {
    const Extended value = in.Get(facts::kAddSub.channel);
    return GreaterOrEqual(value, kRemoveFloor) && Less(value, kRemoveCeiling) &&
           IsHigh(user.Get(facts::kPrevAddSub.index));
}

}  // namespace mzb::step
