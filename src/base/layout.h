#pragma once

// Indexes into the host's arrays and text slots. A text pin's slot is its pin number.
namespace mzb::layout {

// Inputs.
constexpr int kEntryTextIn = 0;  // "$E1", text
constexpr int kAddSubIn = 1;     // "|Add/Sub"
constexpr int kResetIn = 2;      // "/RST"
constexpr int kStampMaskIn = 3;  // "$WtDtZtPos", text
constexpr int kMaxLinesIn = 4;   // "maxZeilen"
constexpr int kUpDownIn = 5;     // "U/D"
constexpr int kClockIn = 6;      // "|CLK"
constexpr int kFilePathIn = 7;   // "$PfadDatei", text

// Outputs; 0 to 4 are the texts "$LN0" to "$LN4".
constexpr int kFirstLineOut = 0;
constexpr int kLineCountOut = 5;  // "istZeilen"
constexpr int kReadyOut = 6;      // "FileReadOK"

// User block entries.
constexpr int kPrevAddSub = 0;
constexpr int kPrevReset = 1;
constexpr int kStartupCount = 2;
constexpr int kReadyCount = 3;
constexpr int kPosition = 4;
constexpr int kPrevClock = 5;
constexpr int kInstanceNo = 100;

}  // namespace mzb::layout
