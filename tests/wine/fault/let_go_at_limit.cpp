// The fault of the module's test build that loses entries at a line limit:
// an add that finds the file full lets go of its hold, archives the file
// under a hold of its own and adds under a third, as the module once did.
// Between them another process archives or adds in turn, so that a copy may
// hold fewer entries than the limit, and an add that finds the file full
// again after its archive gives up without a word. Linked in place of
// append_entry.cpp of the line file library.
#include <optional>
#include <utility>

#include "base/checked_int.h"
#include "linefile/archive.h"
#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "stamp/stamp.h"

namespace mzb::linefile {

namespace {

// The entry appended under a hold of its own; nothing when the file is full.
std::optional<Outcome> AppendUnlessFull(platform::System& files, const std::string& path, std::int32_t lineLimit,
                                        const NewEntry& entry, const platform::LocalTime& reading,
                                        const stamp::DateTimeSettings& settings, platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    LineList lines = hold.ReadToChange();
    if (IsFull(lines, lineLimit)) return std::nullopt;
    const std::string prefix = stamp::BuildStamp(entry.mask, reading, settings);
    hold.Append(lines, stamp::ComposeEntry(entry.text, prefix, entry.mask));
    const std::int32_t entries = lines.EntryCount();
    return Outcome{AsReadBack(std::move(lines)), entries, false};
}

}  // namespace

bool IsFull(const LineList& lines, std::int32_t lineLimit) {
    const std::int32_t mostEntries = CheckedSub(lineLimit, 1);
    return lines.Count() > mostEntries && lineLimit > 1;
}

Outcome AppendEntry(platform::System& files, const std::string& path, std::int32_t lineLimit, const NewEntry& entry,
                    const platform::LocalTime& reading, const stamp::DateTimeSettings& settings,
                    platform::WaitBudget& budget) {
    if (std::optional<Outcome> added = AppendUnlessFull(files, path, lineLimit, entry, reading, settings, budget)) {
        return std::move(*added);
    }
    Outcome archived = ArchiveAndClear(files, path, reading, settings, budget);
    if (std::optional<Outcome> added = AppendUnlessFull(files, path, lineLimit, entry, reading, settings, budget)) {
        added->archived = true;
        return std::move(*added);
    }
    return archived;
}

}  // namespace mzb::linefile
