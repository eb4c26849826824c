#pragma once

#include "platform/clock.h"
#include "platform/file_system.h"
#include "stamp/date_time_settings.h"

namespace mzb::step {

// What a step needs of the system for one call.
struct Services {
    platform::FileSystem& files;
    const platform::Clock& clock;
    const stamp::DateTimeSettings& settings;
};

}  // namespace mzb::step
