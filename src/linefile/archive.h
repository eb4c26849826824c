#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "linefile/line_list.h"
#include "linefile/date_time_settings.h"
#include "linefile/services.h"
#include "platform/clock.h"

namespace mzb::linefile {

// The name of an archive copy of the line file: the path without its last
// four characters, "_bak_", the date, "_", the time as hh.mm.ss (24-hour,
// whatever the settings), "_n" for copy numbers from 2 on, and ".txt".
// Characters that file names cannot hold become "." in the date.
std::string ArchiveName(std::string_view lineFilePath, const platform::LocalTime& reading,
                        const DateTimeSettings& settings, std::int32_t copyNumber = 1);

// Keeps a copy of the instance's line file under the first archive name not
// yet taken, then cuts the file to its title line and shows 0 on
// "istZeilen". A file of one line or none is left as it is. The lines the
// file holds afterwards.
LineList ArchiveAndClear(const Services& services, const TextSlots& slots, const ValueArray& user,
                         const ValueArray& outputs);

}  // namespace mzb::linefile
