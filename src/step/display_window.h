#pragma once

#include <cstdint>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "linefile/line_list.h"
#include "step/instance_table.h"

namespace mzb::step {

// Fills the display texts from the lines: text 1 the title line, texts 5 down
// to 2 the lines that end at windowEnd - 1. The loop stops at the first line
// number below 1 and leaves the texts below it as they were.
void ShowWindow(DisplayTexts& texts, std::int32_t windowEnd, const linefile::LineList& lines);

// Puts the file's number of entries on "istZeilen" and shows the window that
// ends at windowEnd - 1, from the lines the file holds.
void ShowFileWindow(DisplayTexts& texts, std::int32_t windowEnd, const linefile::LineList& lines,
                    const ValueArray& outputs);

// Copies the five texts into text slots 0 to 4.
void CopyWindowTexts(const DisplayTexts& texts, const TextSlots& slots);

}  // namespace mzb::step
