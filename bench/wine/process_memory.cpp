/*
 * Asks Windows for the current process's memory counters and returns the current and peak working
 * set in bytes, throwing with the error code on failure.
 */
#include "process_memory.h"

#include <windows.h>
#include <psapi.h>

#include <stdexcept>

namespace mzb::bench {

WorkingSet ProcessWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        throw std::runtime_error("GetProcessMemoryInfo failed (error " + std::to_string(GetLastError()) + ")");
    }
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

}  // namespace mzb::bench
