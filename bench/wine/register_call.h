#pragma once

#include <cstddef>
#include <cstdint>

namespace mzb::bench {

// An entry point with the register contract and one stack argument, with
// everything that goes into its call.
struct RegisterCall {
    std::uint32_t target = 0;
    std::uint32_t eax = 0, edx = 0, ecx = 0;
    std::uint32_t stackArgument = 0;
};

// The offsets register_call.S uses.
static_assert(offsetof(RegisterCall, target) == 0 && offsetof(RegisterCall, eax) == 4 &&
              offsetof(RegisterCall, edx) == 8 && offsetof(RegisterCall, ecx) == 12 &&
              offsetof(RegisterCall, stackArgument) == 16);

}  // namespace mzb::bench

extern "C" {
// register_call.S
void BenchRegisterCall(const mzb::bench::RegisterCall* call);
}
