#include "refhost/src/calling/call_activity.h"

#include <atomic>

namespace mzb::refhost::call_activity {

namespace {

std::atomic<std::uint32_t> begun{0};
std::atomic<std::uint32_t> ended{0};

}  // namespace

void Begin() { ++begun; }
void End() { ++ended; }
std::uint32_t Begun() { return begun.load(); }
std::uint32_t Ended() { return ended.load(); }

}  // namespace mzb::refhost::call_activity
