#pragma once

#include <cstdint>
#include <vector>

#include "support/forwarding_system.h"

namespace mzb::testing {

// Another system on a steady clock of its own, which a sleep moves on
// at once: waiting costs a test no time, and the pauses are seen.
class SteppedClockSystem final : public ForwardingSystem {
public:
    using ForwardingSystem::ForwardingSystem;

    std::vector<std::uint32_t> sleeps;

    std::uint64_t MonotonicMilliseconds() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now_ += milliseconds;
    }
    std::uint64_t Slept() const { return now_ - kStart; }

private:
    static constexpr std::uint64_t kStart = 1000;
    std::uint64_t now_ = kStart;
};

}  // namespace mzb::testing
