#pragma once

#include <string>
#include <string_view>

namespace mzb::platform {

// The system's text for an error as the messages show it: trailing spaces,
// control characters and periods cut off.
std::string TrimSystemText(std::string_view text);

}  // namespace mzb::platform
