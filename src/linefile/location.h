#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mzb::linefile {

// The host program's folder: the path of its executable cut after the last
// "\" or ":", so that the separator stays.
std::string HostFolder(std::string_view executablePath);

// Where an instance's line file lies, from the text of "$PfadDatei", the
// instance number and the host folder, once a pair of quotes around the
// whole text is taken off: a full path (a drive, a colon and a separator,
// or a share's two separators) as it is; any other text between
// "<host folder>Data\Merkzeilenbank" and ".txt"; no text, the instance's own
// file there.
std::string LineFilePathFor(std::string_view pathText, std::int32_t instance, std::string_view hostFolder);

}  // namespace mzb::linefile
