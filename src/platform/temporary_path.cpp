#include "platform/hold_names.h"

#include <utility>

namespace mzb::platform {

StatusOr<HoldNames> HoldNamesOf(System& files, const std::string& canonicalPath) {
    const StatusOr<HoldName> file = files.HoldNameOf(canonicalPath);
    if (file.Failed()) return file.GetStatus();
    StatusOr<std::string> temporary = files.PathBeside(canonicalPath, TemporaryNameFor(file.Value()));
    if (temporary.Failed()) return temporary.GetStatus();
    return HoldNames{std::move(temporary).Value(), TurnKeyOf(file.Value())};
}

}  // namespace mzb::platform
