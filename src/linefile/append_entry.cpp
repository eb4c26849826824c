// The add, in a file of its own: a test build puts another in its place.
#include <utility>

#include "base/checked_int.h"
#include "linefile/archive.h"
#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "stamp/stamp.h"

namespace mzb::linefile {

bool IsFull(const LineList& lines, std::int32_t lineLimit) {
    const std::int32_t mostEntries = CheckedSub(lineLimit, 1);
    // Count includes the title line: with a limit of 5, a title and four entries (5 > 4) are full,
    // a title and three are not. A limit of 1 or less is never full.
    return lines.Count() > mostEntries && lineLimit > 1;
}

Outcome AppendEntry(platform::System& files, const std::string& path, std::int32_t lineLimit, const NewEntry& entry,
                    const platform::LocalTime& reading, const stamp::DateTimeSettings& settings,
                    platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    LineList lines = hold.ReadToChange();
    // Decided before the add, since both branches below change the lines.
    const bool full = IsFull(lines, lineLimit);
    const std::string prefix = stamp::BuildStamp(entry.mask, reading, settings);
    std::string line = stamp::ComposeEntry(entry.text, prefix, entry.mask);
    if (full) {
        // Afterwards lines holds just the title and the new line.
        ArchiveAndReplace(files, hold, lines, std::move(line), reading, settings);
    } else {
        hold.Append(lines, line);
    }
    // Counted before the return moves the lines away.
    const std::int32_t entries = lines.EntryCount();
    return {AsReadBack(std::move(lines)), entries, full};
}

}  // namespace mzb::linefile
