#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "linefile/line_file_change.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "stamp/date_time_settings.h"

namespace mzb::linefile {

// The name of an archive copy of the line file: the path without its last
// four characters (kept whole when they hold a "\", "/" or ":"), "_bak_",
// the date, "_", the time as hh.mm.ss (24-hour, whatever the settings), "_n"
// for copy numbers from 2 on, and ".txt". Characters that file names cannot
// hold become "." in the date.
std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const stamp::DateTimeSettings& settings, std::int32_t copyNumber = 1);

// Reads the line file; when it holds entries, keeps a copy of it under the
// first archive name not yet taken and cuts the lines to the title line. A
// file of one line or none stays unchanged. The line file's temporary file
// is held from the read to the write of the change, and let go for a moment
// while the copy goes into place through it.
LineFileChange PrepareArchive(platform::FileSystem& files, const std::string& lineFilePath,
                              const platform::LocalTime& reading, const stamp::DateTimeSettings& settings);

}  // namespace mzb::linefile
