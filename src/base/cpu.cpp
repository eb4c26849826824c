#include "base/cpu.h"

namespace mzb {

#ifndef __SSE2__
namespace {

// CPUID alone: no x87 or SSE state is read or written.
bool AskForSse2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
}

}  // namespace

const bool kProcessorHasSse2 = AskForSse2();
#endif

}  // namespace mzb
