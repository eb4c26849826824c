/*
 * Hashes a canonical path to a key, waits for the turn under that key and ends the turn in the
 * destructor. The key depends on nothing but the path, so processes that pass the same path ask
 * for the same turn. A moved-from Turn has no files_ and ends nothing.
 */
#include "platform/turn.h"

#include <cstdint>
#include <utility>

namespace mzb::platform {

std::string TurnKeyOf(std::string_view canonicalPath) {
    // FNV-1a over the bytes, with ASCII letters in one case.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : canonicalPath) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        hash = (hash ^ static_cast<unsigned char>(upper)) * 1099511628211ull;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    // Filled from the last digit back, so that small hashes keep their leading zeros.
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return key;
}

// The budget's clock starts only when the turn is not free at once.
StatusOr<Turn> Turn::Take(FileSystem& files, std::string_view canonicalPath, WaitBudget& budget) {
    const std::string key = TurnKeyOf(canonicalPath);
    StatusOr<FileHandle> turn = files.WaitForTurn(key, 0);
    if (turn.Failed() && IsTransient(turn.GetStatus())) {
        // On a fresh budget this starts the clock and gives the full bound; on a spent one it
        // gives 0 and the first failure stands.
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
