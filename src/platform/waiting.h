#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace mzb::platform {

// How long one file operation may wait in all for other programs (a second
// host, a virus scanner, an indexer) to let go of its files. A simulation
// step cannot wait longer.
constexpr std::uint32_t kWaitBoundMilliseconds = 500;

// The waiting of one operation: pauses that grow from 2 ms, all of them
// together within the bound.
class WaitBudget {
public:
    explicit WaitBudget(FileSystem& files, std::uint32_t boundMilliseconds = kWaitBoundMilliseconds)
        : files_(files), bound_(boundMilliseconds) {}

    // Pauses before the next try and answers true, or answers false when the
    // bound is reached.
    bool WaitBeforeRetry();

private:
    FileSystem& files_;
    std::uint32_t bound_;
    bool started_ = false;
    std::uint64_t start_ = 0;
    std::uint32_t pause_ = 2;
};

// Whether a refusal of the file at `path` may go away by itself: the file is
// held by another program (a sharing or lock violation, or access denied to
// a file that is neither read-only nor a folder). A missing folder, a
// read-only file, a folder at the path or a full disk are final.
bool IsTransient(FileSystem& files, Status failure, const std::string& path);

inline Status StatusOf(const Status& status) { return status; }
template <typename T>
Status StatusOf(const StatusOr<T>& outcome) {
    return outcome.GetStatus();
}

// Runs `attempt` (which gives a Status or a StatusOr) until it succeeds, or
// fails for good, or the budget is spent; its last outcome.
template <typename Attempt, typename Transient>
auto Retrying(WaitBudget& budget, Attempt attempt, Transient transient) {
    for (;;) {
        auto outcome = attempt();
        if (!outcome.Failed() || !transient(StatusOf(outcome)) || !budget.WaitBeforeRetry()) return outcome;
    }
}

}  // namespace mzb::platform
