/*
 * Bounds waiting by one clock that starts when time is first asked for. Remaining serves a caller
 * that waits in a single call, WaitBeforeRetry one that tries repeatedly; both draw on the same
 * bound.
 */
#include "platform/waiting.h"

#include <algorithm>

namespace mzb::platform {

namespace {

// Pauses of 1, 2, 4, … ms, each taken this many times before the next.
constexpr std::uint32_t kTriesPerPause = 4;

std::uint32_t PauseBefore(std::uint32_t retry) {
    // Retries 0 to 3 give 1 ms and 4 to 7 give 2 ms, before the cap; 31 keeps the shift below 64
    // bits.
    const std::uint32_t doublings = std::min<std::uint32_t>(retry / kTriesPerPause, 31);
    return std::min<std::uint64_t>(std::uint64_t{1} << doublings, kLongestPause);
}

}  // namespace

std::uint64_t WaitBudget::Spent() {
    const std::uint64_t now = files_.MonotonicMilliseconds();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    return now - start_;
}

std::uint32_t WaitBudget::Remaining() {
    const std::uint64_t spent = Spent();
    return spent >= bound_ ? 0 : static_cast<std::uint32_t>(bound_ - spent);
}

bool WaitBudget::WaitBeforeRetry() {
    const std::uint64_t spent = Spent();
    if (spent >= bound_) return false;
    // The last pause is cut to what is left of the bound.
    files_.Sleep(static_cast<std::uint32_t>(std::min<std::uint64_t>(PauseBefore(retries_), bound_ - spent)));
    ++retries_;
    return true;
}

}  // namespace mzb::platform
