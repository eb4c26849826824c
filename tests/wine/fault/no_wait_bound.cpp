// The fault of the module's test build that hangs: a step waits for a file
// that another program holds for as long as it is held, without the step's
// bound, as a read of a serial port waits for a byte that never comes. A
// file held until the step returns holds the step for ever. Linked in place
// of waiting.cpp of the platform library.
#include "platform/waiting.h"

#include <algorithm>
#include <limits>

namespace mzb::platform {

namespace {

constexpr std::uint32_t kTriesPerPause = 4;

std::uint32_t PauseBefore(std::uint32_t retry) {
    const std::uint32_t doublings = std::min<std::uint32_t>(retry / kTriesPerPause, 31);
    return std::min<std::uint64_t>(std::uint64_t{1} << doublings, kLongestPause);
}

}  // namespace

std::uint64_t WaitBudget::Spent() { return 0; }

// A wait the system does itself has no end either.
std::uint32_t WaitBudget::Remaining() { return std::numeric_limits<std::uint32_t>::max(); }

bool WaitBudget::WaitBeforeRetry() {
    files_.Sleep(PauseBefore(retries_));
    if (retries_ < std::numeric_limits<std::uint32_t>::max()) ++retries_;
    return true;
}

}  // namespace mzb::platform
