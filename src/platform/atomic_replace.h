#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace mzb::platform {

enum class ReplaceFailure {
    None,
    CannotCreate,  // the new file could not be made or put in place
    ShortWrite,    // not all of its bytes reached the disk
};

struct [[nodiscard]] ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::None;
    Status status;  // the failed call's
};

// Puts the file `from` in the place of `to`, unless `to` is a read-only file:
// the system's own move would replace one on some systems and refuse on others.
Status MoveIntoPlace(FileSystem& files, const std::string& from, const std::string& to);

// Gives the file at `path` exactly `bytes` as its content, creating it if
// need be. The bytes go to a new file in the same folder, which is flushed to
// the disk and then moved over the file in one step; on any failure the file
// is left as it was and the new file is removed again.
ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view bytes);

}  // namespace mzb::platform
