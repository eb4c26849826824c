#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "linefile/line_file.h"
#include "linefile/line_list.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/temporary_file.h"
#include "stamp/date_time_settings.h"

namespace mzb::linefile {

// The name of an archive copy of the line file: the path without its last
// four characters (kept whole when they hold a "\", "/" or ":"), "_bak_",
// the date, "_", the time as hh.mm.ss (24-hour, whatever the settings), "_n"
// for copy numbers from 2 on, and ".txt". Characters that file names cannot
// hold become "." in the date. A name that would pass the longest name a
// file system allows keeps only as much of the line file's name as fits.
std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, std::int32_t copyNumber = 1);

// Writes `bytes` as a new archive copy of the line file at `lineFilePath`,
// under the first archive name not yet taken: an archive copy never
// replaces a file. With a thousand names taken, the create message of the
// last. The copy stays only if the caller closes it; the create
// message or the stream write error when it cannot be written.
platform::NewFile WriteArchiveCopy(platform::System& files, const std::string& lineFilePath, std::string_view bytes,
                                   const platform::LocalTime& reading, const stamp::DateTimeSettings& settings);

// Keeps a copy of the lines as an archive copy, cuts them to the title line,
// adds the new line if there is one, and puts them in the file's place
// under the hold. The copy stays once the file no longer holds all the
// lines: an error that leaves the file as it was removes it again.
void ArchiveAndReplace(platform::System& files, LineFileHold& hold, LineList& lines,
                       const std::optional<std::string>& newLine, const platform::LocalTime& reading,
                       const stamp::DateTimeSettings& settings);

}  // namespace mzb::linefile
