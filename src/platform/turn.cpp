#include "platform/turn.h"

#include <cstdint>
#include <string>
#include <utility>

namespace mzb::platform {

// Asked for without waiting first, so that the budget's clock starts only
// when the turn is not free at once; then waited for in the system, which
// hands it on in the order asked, for what is left of the budget.
StatusOr<Turn> Turn::Take(System& files, std::string_view key, WaitBudget& budget) {
    std::uint32_t wait = 0;
    const StatusOr<FileHandle> turn = Retrying(budget, [&]() -> Tried<StatusOr<FileHandle>> {
        StatusOr<FileHandle> asked = files.WaitForTurn(std::string(key), wait);
        const bool held = asked.Failed() && IsTransient(asked.GetStatus());
        if (!held || wait > 0) return {std::move(asked), Then::Stop};
        wait = budget.Remaining();
        return {std::move(asked), wait > 0 ? Then::AtOnce : Then::Stop};
    });
    if (turn.Failed()) return turn.GetStatus();
    return Turn(files, turn.Value());
}

Turn::Turn(Turn&& other) noexcept : files_(std::exchange(other.files_, nullptr)), turn_(other.turn_) {}

Turn::~Turn() {
    if (files_ != nullptr) files_->EndTurn(turn_);
}

}  // namespace mzb::platform
