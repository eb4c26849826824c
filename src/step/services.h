#pragma once

#include <string_view>

#include "platform/clock.h"
#include "platform/system.h"
#include "stamp/date_time_settings.h"

namespace mzb::step {

// What a step needs of the system for one call.
struct Services {
    platform::System& files;
    const platform::Clock& clock;
    const stamp::DateTimeSettings& settings;
    std::string_view hostFolder;  // of the host program, with its separator
};

}  // namespace mzb::step
