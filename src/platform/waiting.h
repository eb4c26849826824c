#pragma once

#include <cstdint>
#include <utility>

#include "platform/system.h"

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
    explicit WaitBudget(System& files, std::uint32_t boundMilliseconds = kWaitBoundMilliseconds)
        : files_(files), bound_(boundMilliseconds) {}

    // Pauses before the next try and answers true, or answers false when the
    // bound is reached.
    bool WaitBeforeRetry();
    // What is left of the bound, for a wait that the system does itself;
    // the time it takes counts, as every pause does.
    std::uint32_t Remaining();

private:
    std::uint64_t Spent();

    System& files_;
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

// How a retried call goes on after one try.
enum class Then {
    Stop,    // it succeeded, or failed for good
    Pause,   // it may pass by itself: tried again after a pause, within the budget
    AtOnce,  // tried again without a pause: a fixed few times (kMostTriesAtOnce), then as after a pause
};

// One try of a retried call: what the call gives when it is not tried
// again, and how it goes on.
template <typename Outcome>
struct Tried {
    Outcome outcome;
    Then then;
};

// The tries without a pause in one retried call; all the others are paid
// for from the budget, so that the call ends within it.
constexpr int kMostTriesAtOnce = 8;

// A plain call's try: tried again while another program holds the file.
inline Tried<Status> AsTried(Status outcome) { return {outcome, IsTransient(outcome) ? Then::Pause : Then::Stop}; }
template <typename T>
Tried<StatusOr<T>> AsTried(StatusOr<T> outcome) {
    const Then then = outcome.Failed() && IsTransient(outcome.GetStatus()) ? Then::Pause : Then::Stop;
    return {std::move(outcome), then};
}
template <typename Outcome>
Tried<Outcome> AsTried(Tried<Outcome> tried) {
    return tried;
}

// The one retry loop of a step: every wait for another program goes through
// it. Runs `attempt` (which gives a Tried, or a Status or a StatusOr that is
// tried again while another program holds the file) until it stops, or the
// budget is spent; what its last try gives.
template <typename Attempt>
auto Retrying(WaitBudget& budget, Attempt attempt) {
    for (int atOnce = 0;;) {
        auto tried = AsTried(attempt());
        if (tried.then == Then::AtOnce && ++atOnce <= kMostTriesAtOnce) continue;
        if (tried.then == Then::Stop || !budget.WaitBeforeRetry()) return std::move(tried.outcome);
    }
}

}  // namespace mzb::platform
