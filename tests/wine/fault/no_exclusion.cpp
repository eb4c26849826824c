// The fault of the module's test build that loses entries: its processes do
// not keep out of one another's changes of a line file. Each takes a
// temporary file of a name of its own, and no turn (no_turn.cpp, linked
// beside it), and never changes a file in place (whose share modes would
// keep the others out), so that two processes read the same content, each
// writes its own change, and the one moved last wins. Linked in place of the
// hold's names (temporary_path.cpp) and the open in place (in_place_open.cpp)
// of the platform library.
#include <windows.h>

#include <string>
#include <utility>

#include "platform/hold_names.h"
#include "platform/in_place_file.h"

namespace mzb::platform {

StatusOr<HoldNames> HoldNamesOf(System& files, const std::string& canonicalPath) {
    const StatusOr<HoldName> file = files.HoldNameOf(canonicalPath);
    if (file.Failed()) return file.GetStatus();
    const std::string process = "." + std::to_string(GetCurrentProcessId());
    std::u16string name = u"~" + file.Value().name;
    name.append(process.begin(), process.end());
    name += u".tmp";
    StatusOr<std::string> temporary = files.PathBeside(canonicalPath, name);
    if (temporary.Failed()) return temporary.GetStatus();
    return HoldNames{std::move(temporary).Value(), TurnKeyOf(file.Value())};
}

// As for a file with a second name: every change writes the whole file anew.
StatusOr<InPlaceFile> InPlaceFile::Open(System& /*files*/, const std::string& /*path*/, WaitBudget& /*budget*/) {
    return NameTaken();
}

}  // namespace mzb::platform
