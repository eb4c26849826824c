#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "stamp/date_time_settings.h"

// Changes of a line file in two phases: the file is read and its lines are
// changed in memory, then they are written back. In between, the step shows
// the new count. The line file's temporary file is held from the read to
// the write.
namespace mzb::linefile {

// A line file read and changed in memory, not yet written back.
class LineFileChange {
public:
    LineFileChange(LineFileAccess access, LineList lines, bool changed)
        : access_(std::move(access)), lines_(std::move(lines)), changed_(changed) {}

    bool Changed() const { return changed_; }
    // The entries of the changed list (an entry holding a line end of its
    // own is one until the file is read again).
    std::int32_t EntryCount() const { return lines_.EntryCount(); }

    // Writes the lines back if they changed; the lines as a read of the file
    // then gives them.
    LineList Write() &&;

private:
    LineFileAccess access_;
    LineList lines_;
    bool changed_;
};

// What a new entry is made of.
struct NewEntry {
    std::string_view text;     // "$E1"
    std::string_view mask;     // "$WtDtZtPos"
    std::string_view weekday;  // of the reading
};

// Whether the lines leave no room for one more under the limit: with a limit
// above 1, a file holds at most `lineLimit` lines. The integer overflow error
// for a limit of the least 32-bit value, even though it means no limit.
bool IsFull(const LineList& lines, std::int32_t lineLimit);

// Reads the file and appends the entry, stamped from the reading, unless the
// file is full: nothing then, and the entry is not composed.
std::optional<LineFileChange> PrepareAppend(platform::FileSystem& files, const std::string& path,
                                            std::int32_t lineLimit, const NewEntry& entry,
                                            const platform::LocalTime& reading,
                                            const stamp::DateTimeSettings& settings);

// Reads the file and removes its last entry; a file of the title line alone,
// or of no line, keeps it and is written back all the same.
LineFileChange PrepareRemove(platform::FileSystem& files, const std::string& path);

}  // namespace mzb::linefile
