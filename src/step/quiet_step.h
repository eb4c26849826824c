#pragma once

#include "base/cpu.h"
#include "step/instance_call.h"
#include "step/instance_table.h"

// The step of an instance at rest, which does nothing but drive FileReadOK
// high and copy the five display texts into their slots: the start-up and
// the steps after an operation are past (both counters rest), no trigger,
// reset or clock input has moved since the last step (each holds the bytes
// of its previous value, and none is a denormal, whose compare would raise
// a flag), the instance has its entry, and the position is a whole number
// that the window's end cannot take out of range. Then every output, slot,
// user entry, flag and x87 state is as the general step leaves it; the
// test and the writes are in integers, and the x87 unit is not touched at
// all. A way answers false, having done nothing, for an instance that is
// not at rest: the general step then does all, errors included.
namespace mzb::step {

using QuietStepWay = bool (*)(const InstanceCall& call, const InstanceTable& table) noexcept;

namespace detail {

// The texts copied in 16-byte moves (SSE2), or in plain words; each way
// one function that calls nothing.
bool QuietStepInWideMoves(const InstanceCall& call, const InstanceTable& table) noexcept;
bool QuietStepInWords(const InstanceCall& call, const InstanceTable& table) noexcept;

}  // namespace detail

// The way this processor takes: the wide moves wherever it has SSE2.
inline QuietStepWay QuietStepOfThisProcessor() noexcept {
    return HasSse2() ? detail::QuietStepInWideMoves : detail::QuietStepInWords;
}

// Inline, so that a step makes one call on the way to the copy.
inline bool QuietStep(const InstanceCall& call, const InstanceTable& table) noexcept {
    return QuietStepOfThisProcessor()(call, table);
}

}  // namespace mzb::step
