#include "base/cpu.h"

namespace mzb {

// CPUID alone, and XGETBV for the system's part of AVX2: no x87 or SSE
// state is read or written.
namespace {

#ifndef __SSE2__
bool AskForSse2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
}
#endif

bool AskForAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

}  // namespace

#ifndef __SSE2__
const bool kProcessorHasSse2 = AskForSse2();
#endif
const bool kProcessorHasAvx2 = AskForAvx2();

}  // namespace mzb
