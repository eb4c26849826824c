// The fault of the module's test build without the machine's turn: every
// process takes the line file's hold alone, as processes on two machines
// sharing a folder do, which have no turn in common. Nothing may be lost
// then either; only the order in which waiting writers get the file is no
// longer fair. Linked in place of the turn (turn.cpp) of the platform
// library.
#include "platform/turn.h"

namespace mzb::platform {

// As where turns cannot be had.
StatusOr<Turn> Turn::Take(System& /*files*/, std::string_view /*key*/, WaitBudget& /*budget*/) {
    return AccessDenied();
}

Turn::Turn(Turn&& other) noexcept : files_(other.files_), turn_(other.turn_) { other.files_ = nullptr; }

Turn::~Turn() {
    if (files_ != nullptr) files_->EndTurn(turn_);
}

}  // namespace mzb::platform
