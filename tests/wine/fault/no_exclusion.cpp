// The fault of the module's test build that loses entries: its processes do
// not keep out of one another's changes of a line file. Each takes a
// temporary file of a name of its own, and no turn (no_turn.cpp, linked
// beside it), and never changes a file in place (whose share modes would
// keep the others out), so that two processes read the same content, each
// writes its own change, and the one moved last wins. Linked in place of
// the hold's name (temporary_path.cpp) and the open in place
// (in_place_open.cpp) of the platform library.
#include <windows.h>

#include <string>

#include "platform/in_place_file.h"
#include "platform/path_text.h"

namespace mzb::platform {

std::string TemporaryPathFor(std::string_view target) {
    std::string path(WindowsFolderOf(target));
    path += '~';
    path += PlainFileName(target);
    path += '.' + std::to_string(GetCurrentProcessId());
    path += ".tmp";
    return path;
}

// As for a file with a second name: every change writes the whole file anew.
StatusOr<InPlaceFile> InPlaceFile::Open(FileSystem& /*files*/, const std::string& /*path*/, WaitBudget& /*budget*/) {
    return NameTaken();
}

}  // namespace mzb::platform
