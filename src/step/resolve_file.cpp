/*
 * Turns an instance's text slots and number into the strings its file operations use.
 */
#include "step/resolve_file.h"

#include "base/component_facts.h"
#include "linefile/location.h"

namespace mzb::step {

ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, std::string_view hostFolder) {
    // Converted first: a number out of range fails before a slot is read.
    const std::int32_t instance = user.RoundedToInt32(facts::kInstanceNo.index);
    return ResolvedFile{std::string(slots.Read(facts::kEntryText.channel)),
                        linefile::LineFilePathFor(slots.Read(facts::kFilePath.channel), instance, hostFolder)};
}

}  // namespace mzb::step
