#pragma once

#include "base/component_facts.h"

// Indexes into the host's arrays and text slots, by the names the step code
// uses; the numbers are the component's facts. A text pin's slot is its pin
// number.
namespace mzb::layout {

// Inputs.
constexpr int kEntryTextIn = facts::kEntryText.channel;  // text
constexpr int kAddSubIn = facts::kAddSub.channel;
constexpr int kResetIn = facts::kReset.channel;
constexpr int kStampMaskIn = facts::kStampMask.channel;  // text
constexpr int kMaxLinesIn = facts::kMaxLines.channel;
constexpr int kUpDownIn = facts::kUpDown.channel;
constexpr int kClockIn = facts::kClock.channel;
constexpr int kFilePathIn = facts::kFilePath.channel;  // text

// Outputs; the first ones are the texts "$LN0" to "$LN4".
constexpr int kFirstLineOut = facts::kFirstTextOutput;
constexpr int kLineCountOut = facts::kLineCount.channel;
constexpr int kReadyOut = facts::kReady.channel;

// User block entries.
constexpr int kPrevAddSub = facts::kPrevAddSub.index;
constexpr int kPrevReset = facts::kPrevReset.index;
constexpr int kStartupCount = facts::kStartupCount.index;
constexpr int kReadyCount = facts::kReadyCount.index;
constexpr int kPosition = facts::kPosition.index;
constexpr int kPrevClock = facts::kPrevClock.index;
constexpr int kInstanceNo = facts::kInstanceNo.index;

}  // namespace mzb::layout
