/*
 * Reads a line file and edits its lines in memory, then hands both to a LineFileChange whose Write
 * stores them later.
 */
#include "linefile/line_file_change.h"

#include <utility>

#include "base/checked_int.h"
#include "linefile/line_file.h"
#include "stamp/stamp.h"

namespace mzb::linefile {

LineList LineFileChange::Write() && {
    if (changed_) access_.Write(lines_);
    // Gives lines_ away, so the write has to come first and Write can be called only on an
    // expiring change.
    return AsReadBack(std::move(lines_));
}

bool IsFull(const LineList& lines, std::int32_t lineLimit) {
    const std::int32_t mostEntries = CheckedSub(lineLimit, 1);
    // With a limit of 3, three lines (title and two entries) are full, as 3 > 2; two lines are
    // not.
    return lines.Count() > mostEntries && lineLimit > 1;
}

std::optional<LineFileChange> PrepareAppend(platform::FileSystem& files, const std::string& path,
                                            std::int32_t lineLimit, const NewEntry& entry,
                                            const platform::LocalTime& reading,
                                            const stamp::DateTimeSettings& settings) {
    LineFileAccess access(files, path);
    LineList lines = access.Read();
    if (IsFull(lines, lineLimit)) return std::nullopt;
    const std::string prefix = stamp::BuildStamp(entry.weekday, entry.mask, reading, settings);
    lines.Append(stamp::ComposeEntry(entry.text, prefix, entry.mask));
    return LineFileChange(std::move(access), std::move(lines), true);
}

LineFileChange PrepareRemove(platform::FileSystem& files, const std::string& path) {
    LineFileAccess access(files, path);
    LineList lines = access.Read();
    // Two lines become one; the title line at index 0 is never removed.
    if (lines.Count() > 1) lines.RemoveLast();
    return LineFileChange(std::move(access), std::move(lines), true);
}

}  // namespace mzb::linefile
