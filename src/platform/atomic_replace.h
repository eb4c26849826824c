#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/waiting.h"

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

// What a replace does with a file already at the target.
enum class Existing { Replace, Keep };

// Puts the file `from` in the place of `to`, waiting out a refusal by another
// program that holds `to`.
Status MoveIntoPlace(FileSystem& files, const std::string& from, const std::string& to, Existing existing,
                     WaitBudget& budget);

// Gives the file at `target` exactly `bytes` as its content, creating it if
// need be: the bytes go to the file `temporary` in the same folder, which is
// flushed to the disk, given the target's attributes and then moved over the
// target in one step. A read-only target is refused (the system's own move
// would replace one on some systems and refuse on others). On any failure
// the target is left as it was and the temporary file is removed again. With Existing::Keep, a file at the target
// stays and the failure's kind is AlreadyExists. The caller holds the
// target's lock, so that no other writer uses the same temporary file.
ReplaceResult ReplaceWholeFile(FileSystem& files, const std::string& target, const std::string& temporary,
                               std::string_view bytes, Existing existing, WaitBudget& budget);

}  // namespace mzb::platform
