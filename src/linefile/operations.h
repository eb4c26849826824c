#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "linefile/line_list.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/waiting.h"
#include "stamp/date_time_settings.h"

// The changes of a line file. Each is one operation: it takes the file's
// hold once, reads the file once, decides, and writes all it writes under
// that hold, so that no other process sees anything in between. A failure
// is an error, and the files are then as they were.
namespace mzb::linefile {

// What a change left.
struct [[nodiscard]] Outcome {
    LineList lines;         // the file as written: the lines a read of it gives
    std::int32_t entries;   // of the lines as written; a read gives more of an entry with a line end of its own
    bool archived = false;  // a copy of the file was kept and the file cut to its title line
};

// What a new entry is made of.
struct NewEntry {
    std::string_view text;  // "$E1"
    std::string_view mask;  // "$WtDtZtPos"
};

// Whether the lines leave no room for one more under the limit: with a limit
// above 1, a file holds at most `lineLimit` lines. The integer overflow error
// for a limit of the least 32-bit value, even though it means no limit.
bool IsFull(const LineList& lines, std::int32_t lineLimit);

// Appends the entry, stamped from the reading. A full file is archived
// first: its copy is written, then the file is replaced by its title line
// and the new entry. The entry is composed before anything is written.
Outcome AppendEntry(platform::System& files, const std::string& path, std::int32_t lineLimit, const NewEntry& entry,
                    const platform::LocalTime& reading, const stamp::DateTimeSettings& settings,
                    platform::WaitBudget& budget);

// Removes the last entry; a file of the title line alone, or of no line,
// keeps it and is written back in the written form.
Outcome RemoveLastEntry(platform::System& files, const std::string& path, platform::WaitBudget& budget);

// When the file holds entries, keeps a copy of it under the first archive
// name not yet taken and cuts it to the title line. A file of one line or
// none stays as it is, unwritten. When the cut fails, the copy is removed
// again, so that the next try makes exactly one.
Outcome ArchiveAndClear(platform::System& files, const std::string& path, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, platform::WaitBudget& budget);

}  // namespace mzb::linefile
