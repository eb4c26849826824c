#include "linefile/operations.h"

#include <optional>
#include <utility>

#include "base/checked_int.h"
#include "linefile/archive.h"
#include "linefile/line_file.h"
#include "stamp/stamp.h"

namespace mzb::linefile {

namespace {

// Keeps a copy of the lines, cuts them to the title line, adds the new line
// if there is one, and puts them in the file's place. The copy stays only
// once the cut file is in place: an error on the way removes it again.
void ArchiveAndReplace(platform::System& files, LineFileHold& hold, LineList& lines,
                       const std::optional<std::string>& newLine, const platform::LocalTime& reading,
                       const stamp::DateTimeSettings& settings) {
    platform::NewFile copy = WriteArchiveCopy(files, hold.CanonicalPath(), lines.Text(), reading, settings);
    lines.Truncate(1);
    if (newLine) lines.Append(*newLine);
    hold.Replace(lines);
    copy.Close();
}

}  // namespace

bool IsFull(const LineList& lines, std::int32_t lineLimit) {
    const std::int32_t mostEntries = CheckedSub(lineLimit, 1);
    return lines.Count() > mostEntries && lineLimit > 1;
}

Outcome AppendEntry(platform::System& files, const std::string& path, std::int32_t lineLimit, const NewEntry& entry,
                    const platform::LocalTime& reading, const stamp::DateTimeSettings& settings,
                    platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    LineList lines = hold.ReadToChange();
    const bool full = IsFull(lines, lineLimit);
    const std::string prefix = stamp::BuildStamp(entry.mask, reading, settings);
    std::string line = stamp::ComposeEntry(entry.text, prefix, entry.mask);
    if (full) {
        ArchiveAndReplace(files, hold, lines, std::move(line), reading, settings);
    } else {
        hold.Append(lines, line);
    }
    const std::int32_t entries = lines.EntryCount();
    return {AsReadBack(std::move(lines)), entries, full};
}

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
    LineList lines = hold.Read();
    const std::int32_t entries = lines.EntryCount();
    if (lines.Count() <= 1) return {std::move(lines), entries, false};
    ArchiveAndReplace(files, hold, lines, std::nullopt, reading, settings);
    return {std::move(lines), 0, true};
}

}  // namespace mzb::linefile
