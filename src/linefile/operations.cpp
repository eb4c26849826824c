#include "linefile/operations.h"

#include <optional>
#include <utility>

#include "linefile/archive.h"
#include "linefile/line_file.h"

namespace mzb::linefile {

Outcome RemoveLastEntry(platform::System& files, const std::string& path, platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    LineList lines = hold.ReadToChange();
    if (lines.Count() > 1) {
        hold.RemoveLast(lines);
    } else {
        hold.WriteBack(lines);
    }
    const std::int32_t entries = lines.EntryCount();
    return {std::move(lines), entries, false};
}

Outcome ArchiveAndClear(platform::System& files, const std::string& path, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    LineList lines = hold.ReadToChange();
    const std::int32_t entries = lines.EntryCount();
    if (lines.Count() <= 1) return {std::move(lines), entries, false};
    ArchiveAndReplace(files, hold, lines, std::nullopt, reading, settings);
    return {std::move(lines), 0, true};
}

}  // namespace mzb::linefile
