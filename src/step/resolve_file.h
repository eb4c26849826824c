#pragma once

#include <string>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/file_system.h"

namespace mzb::step {

// The texts one file operation works with, taken afresh before each.
struct ResolvedFile {
    std::string EntryText;     // "$E1"
    std::string LineFilePath;  // where the line file lies
};

// From the pins "$E1" and "$PfadDatei", the instance number and the host
// program's folder; the range error for an instance number beyond 32 bits.
ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, platform::FileSystem& files);

}  // namespace mzb::step
