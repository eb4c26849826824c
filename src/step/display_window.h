#pragma once

#include <cstdint>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "host/instance_table.h"
#include "linefile/line_list.h"
#include "linefile/services.h"

namespace mzb::step {

// Fills the display texts from the lines: text 1 the title line, texts 5 down
// to 2 the lines that end at windowEnd - 1. The loop stops at the first line
// number below 1 and leaves the texts below it as they were.
void ShowWindow(host::TLocalVars& texts, std::int32_t windowEnd, const linefile::LineList& lines);

// Puts the file's number of entries on "istZeilen" and shows the window that
// ends at windowEnd - 1, from the lines the file holds.
void ShowFileWindow(host::TLocalVars& texts, std::int32_t windowEnd, const linefile::LineList& lines,
                    const ValueArray& outputs);

// The same after reading the instance's line file.
void LoadWindow(host::TLocalVars& texts, std::int32_t windowEnd, const TextSlots& slots, const ValueArray& user,
                const ValueArray& outputs, const linefile::Services& services);

// Copies the five texts into text slots 0 to 4.
void CopyWindowTexts(const host::TLocalVars& texts, const TextSlots& slots);

}  // namespace mzb::step
