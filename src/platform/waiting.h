#pragma once

#include <cstdint>

#include "platform/file_system.h"

namespace mzb::platform {

// How long one simulation step may wait in all for other programs (a second
// host, a virus scanner, an indexer) to let go of its files. A step cannot
// wait longer.
constexpr std::uint32_t kWaitBoundMilliseconds = 500;
// The longest single pause. Holds of other hosts last one operation, a few
// milliseconds: a waiter that looks again soon finds the gap between two of
// them, so that three hosts adding at once all get their turn.
constexpr std::uint32_t kLongestPause = 16;

// The waiting of one step: pauses of 1 ms at first, growing to the longest
// pause, all of them together within the bound. The bound is counted from
// the first pause.
class WaitBudget {
public:
    explicit WaitBudget(FileSystem& files, std::uint32_t boundMilliseconds = kWaitBoundMilliseconds)
        : files_(files), bound_(boundMilliseconds) {}

    // Pauses before the next try and answers true, or answers false when the
    // bound is reached.
    bool WaitBeforeRetry();
    // What is left of the bound, for a wait that the system does itself;
    // the time it takes counts, as every pause does.
    std::uint32_t Remaining();

private:
    std::uint64_t Spent();

    FileSystem& files_;
    std::uint32_t bound_;
    bool started_ = false;
    std::uint64_t start_ = 0;
    std::uint32_t retries_ = 0;
};

// Whether a refusal may go away by itself: another program holds the file,
// or is just removing it. Everything else is final (a missing folder, a
// folder that takes no new file, a read-only file, a folder at the path, a
// full disk).
inline bool IsTransient(Status failure) { return failure.Kind() == FailureKind::InUse; }

inline Status StatusOf(const Status& status) { return status; }
template <typename T>
Status StatusOf(const StatusOr<T>& outcome) {
    return outcome.GetStatus();
}

// Runs `attempt` (which gives a Status or a StatusOr) until it succeeds, or
// fails for good, or the budget is spent; its last outcome.
template <typename Attempt>
auto Retrying(WaitBudget& budget, Attempt attempt) {
    for (;;) {
        auto outcome = attempt();
        if (!outcome.Failed() || !IsTransient(StatusOf(outcome)) || !budget.WaitBeforeRetry()) return outcome;
    }
}

}  // namespace mzb::platform
