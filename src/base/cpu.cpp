#include "base/cpu.h"

namespace mzb {

#ifndef __SSE2__
bool AskForSse2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
}
#endif

}  // namespace mzb
