#pragma once

#include "linefile/date_time_settings.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace mzb::linefile {

// What the line file operations need of the system for one call.
struct Services {
    platform::FileSystem& files;
    const platform::Clock& clock;
    const DateTimeSettings& settings;
};

}  // namespace mzb::linefile
