/*
 * Fills the display texts from a file's lines and copies them to the text slots; a text the fill
 * leaves alone is copied out as it was.
 */
#include "step/display_window.h"

#include "base/checked_int.h"
#include "base/component_facts.h"

namespace mzb::step {

void ShowWindow(DisplayTexts& texts, std::int32_t windowEnd, const linefile::LineList& lines) {
    texts.Text(1) = lines.Line(0);
    for (int n = DisplayTexts::kLineCount; n >= 2; --n) {
        texts.Text(n).clear();
        const std::int32_t line = CheckedSub(CheckedSub(windowEnd, DisplayTexts::kLineCount - n), 1);
        if (line < 1) break;
        texts.Text(n) = lines.Line(line);
    }
}

void ShowFileWindow(DisplayTexts& texts, std::int32_t windowEnd, const linefile::LineList& lines,
                    const ValueArray& outputs) {
    outputs.Set(facts::kLineCount.channel, lines.EntryCount());
    ShowWindow(texts, windowEnd, lines);
}

void CopyWindowTexts(const DisplayTexts& texts, const TextSlots& slots) {
    for (int i = 1; i <= DisplayTexts::kLineCount; ++i) slots.Write(facts::kFirstTextOutput + i - 1, texts.Text(i));
}

}  // namespace mzb::step
