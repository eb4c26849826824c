// The fault of the module's test build that loses entries: its processes do
// not keep out of one another's changes of a line file. Each takes a
// temporary file of a name of its own, and no turn (no_turn.cpp, linked
// beside it), so that two processes read the same content, each writes its
// own change, and the one moved last wins. Linked in place of the hold's
// name (temporary_path.cpp) of the platform library.
#include <windows.h>

#include <string>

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

}  // namespace mzb::platform
