#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/file_system.h"

namespace mzb::linefile {

// The host program's folder: the path of its executable cut after the last
// "\" or ":", so that the separator stays.
std::string HostFolder(std::string_view executablePath);

// Where an instance's line file lies, from the text of "$PfadDatei", the
// instance number and the host folder.
std::string LineFilePathFor(std::string_view pathText, std::int32_t instance, std::string_view hostFolder);

// The texts one file operation works with, taken afresh before each.
struct ResolvedFile {
    std::string EntryText;     // "$E1"
    std::string LineFilePath;  // where the line file lies
};

ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, platform::FileSystem& files);

}  // namespace mzb::linefile
