// The fault of the module's test build that loses entries: its processes do
// not keep out of one another's changes of a line file. Each takes a
// temporary file of a name of its own and no turn, and never changes a file
// in place (whose share modes would keep the others out), so that two
// processes read the same content, each writes its own change, and the one
// moved last wins. Linked in place of the hold's name (temporary_path.cpp),
// the turn (turn.cpp) and the open in place (in_place_open.cpp) of the
// platform library.
#include <windows.h>

#include <string>

#include "platform/file_system.h"
#include "platform/in_place_file.h"
#include "platform/path_text.h"
#include "platform/turn.h"

namespace mzb::platform {

std::string TemporaryPathFor(std::string_view target) {
    std::string path(WindowsFolderOf(target));
    path += '~';
    path += PlainFileName(target);
    path += '.' + std::to_string(GetCurrentProcessId());
    path += ".tmp";
    return path;
}

std::string TurnKeyOf(std::string_view canonicalPath) { return std::string(canonicalPath); }

// As where turns cannot be had: the hold alone would keep the changes apart.
StatusOr<Turn> Turn::Take(FileSystem& /*files*/, std::string_view /*canonicalPath*/, WaitBudget& /*budget*/) {
    return AccessDenied();
}

Turn::Turn(Turn&& other) noexcept : files_(other.files_), turn_(other.turn_) { other.files_ = nullptr; }

Turn::~Turn() {
    if (files_ != nullptr) files_->EndTurn(turn_);
}

// As for a file with a second name: every change writes the whole file anew.
StatusOr<InPlaceFile> InPlaceFile::Open(FileSystem& /*files*/, const std::string& /*path*/, WaitBudget& /*budget*/) {
    return NameTaken();
}

}  // namespace mzb::platform
