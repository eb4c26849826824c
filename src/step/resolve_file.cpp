#include "step/resolve_file.h"

#include "base/layout.h"
#include "linefile/location.h"

namespace mzb::step {

ResolvedFile ResolveFilePath(const TextSlots& slots, const ValueArray& user, platform::FileSystem& files) {
    const std::int32_t instance = user.RoundedToInt32(layout::kInstanceNo);
    const std::string hostFolder = linefile::HostFolder(files.ExecutablePath());
    return ResolvedFile{std::string(slots.Read(layout::kEntryTextIn)),
                        linefile::LineFilePathFor(slots.Read(layout::kFilePathIn), instance, hostFolder)};
}

}  // namespace mzb::step
