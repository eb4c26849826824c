#include "platform/turn.h"

#include <cstdint>
#include <utility>

#include "platform/path_text.h"

namespace mzb::platform {

// The budget's clock starts only when the turn is not free at once.
StatusOr<Turn> Turn::Take(FileSystem& files, std::string_view canonicalPath, WaitBudget& budget) {
    const std::string key = HoldKeyOf(canonicalPath);
    StatusOr<FileHandle> turn = files.WaitForTurn(key, 0);
    if (turn.Failed() && IsTransient(turn.GetStatus())) {
        const std::uint32_t remaining = budget.Remaining();
        if (remaining > 0) turn = files.WaitForTurn(key, remaining);
    }
    if (turn.Failed()) return turn.GetStatus();
    return Turn(files, turn.Value());
}

Turn::Turn(Turn&& other) noexcept : files_(std::exchange(other.files_, nullptr)), turn_(other.turn_) {}

Turn::~Turn() {
    if (files_ != nullptr) files_->EndTurn(turn_);
}

}  // namespace mzb::platform
