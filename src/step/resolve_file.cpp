/*
 * Gathers the entry text and the line file's path for a step; the entry text is copied into a
 * string of its own.
 */
#include "step/resolve_file.h"

#include "base/layout.h"
#include "linefile/location.h"

namespace mzb::step {

ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, std::string_view hostFolder) {
    const std::int32_t instance = user.RoundedToInt32(layout::kInstanceNo);
    return ResolvedFile{std::string(slots.Read(layout::kEntryTextIn)),
                        linefile::LineFilePathFor(slots.Read(layout::kFilePathIn), instance, hostFolder)};
}

}  // namespace mzb::step
