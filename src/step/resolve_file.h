#pragma once

#include <string>
#include <string_view>

#include "base/text_slots.h"
#include "base/value_array.h"

namespace mzb::step {

// The texts the file operations of one step work with, taken once at the
// first of them: the slots do not change within a step before the window
// is copied into them at its end.
struct ResolvedFile {
    std::string EntryText;     // "$E1"
    std::string LineFilePath;  // where the line file lies
};

// From the pins "$E1" and "$PfadDatei", the instance number and the host
// program's folder; the range error for an instance number beyond 32 bits.
ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, std::string_view hostFolder);

}  // namespace mzb::step
