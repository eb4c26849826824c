#pragma once

#include <string>

#include "platform/hold_names.h"
#include "platform/temporary_file.h"
#include "platform/waiting.h"

namespace mzb::testing {

// The temporary file of the file at `target` (its canonical path), under
// the name the module's hold gives it.
inline platform::StatusOr<platform::TemporaryFile> TakeTemporaryOf(platform::System& files, const std::string& target,
                                                                   platform::WaitBudget& budget) {
    const platform::StatusOr<platform::HoldNames> names = platform::HoldNamesOf(files, target);
    if (names.Failed()) return names.GetStatus();
    return platform::TemporaryFile::Take(files, names.Value().temporaryPath, budget);
}

}  // namespace mzb::testing
