#include "step/display_window.h"

#include "base/checked_int.h"
#include "base/layout.h"
#include "linefile/line_file.h"
#include "linefile/location.h"

namespace mzb::step {

void ShowWindow(host::TLocalVars& texts, std::int32_t windowEnd, const linefile::LineList& lines) {
    texts.Lines(1) = lines.Line(0);
    for (int n = host::TLocalVars::kLineCount; n >= 2; --n) {
        texts.Lines(n).clear();
        const std::int32_t line = CheckedSub(CheckedSub(windowEnd, host::TLocalVars::kLineCount - n), 1);
        if (line < 1) break;
        texts.Lines(n) = lines.Line(line);
    }
}

void ShowFileWindow(host::TLocalVars& texts, std::int32_t windowEnd, const linefile::LineList& lines,
                    const ValueArray& outputs) {
    outputs.Set(layout::kLineCountOut, lines.Count() - 1);
    ShowWindow(texts, windowEnd, lines);
}

void LoadWindow(host::TLocalVars& texts, std::int32_t windowEnd, const TextSlots& slots, const ValueArray& user,
                const ValueArray& outputs, const linefile::Services& services) {
    const linefile::ResolvedFile file = linefile::ResolveFilePath(slots, user, services.files);
    ShowFileWindow(texts, windowEnd, linefile::ReadLines(services.files, file.LineFilePath), outputs);
}

void CopyWindowTexts(const host::TLocalVars& texts, const TextSlots& slots) {
    for (int i = 1; i <= host::TLocalVars::kLineCount; ++i) slots.Write(layout::kFirstLineOut + i - 1, texts.Lines(i));
}

}  // namespace mzb::step
