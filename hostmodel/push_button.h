#pragma once

#include <array>

#include "base/component_facts.h"

// A push button on one of the module's edge inputs, as every host in this
// tree presses one: released, the input rests high; a press takes it to its
// low level for one step and back high for the next. So the module sees one
// fall, and the step after the press finds the input at rest again.
namespace mzb::hostmodel {

// The inputs whose fall the module acts on.
inline constexpr std::array kButtonInputs{facts::kAddSub, facts::kReset, facts::kClock};

constexpr long double kReleased = 5.0L;
// Pressed: an add on "|Add/Sub", a reset on "/RST", a clock step on "|CLK".
constexpr long double kPressed = 0.0L;
// "|Add/Sub" pressed to its negative side: the last entry removed.
constexpr long double kPressedToRemove = -1.0L;

// The input's level in each step of one press: the fall, then the rise.
constexpr std::array<long double, 2> PressLevels(long double low = kPressed) { return {low, kReleased}; }

// The button input of that name, or null.
constexpr const facts::Pin* ButtonInput(std::string_view name) {
    for (const facts::Pin& pin : kButtonInputs) {
        if (pin.name == name) return &pin;
    }
    return nullptr;
}

}  // namespace mzb::hostmodel
