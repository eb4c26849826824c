#pragma once

#include <cstdint>

namespace mzb::bench {

// The process's working set now and its peak so far, from GetProcessMemoryInfo.
// Under Wine the peak is the kernel's high-water mark of the resident set;
// Wine reports no peak of private bytes (its "peak" is the current value).
struct WorkingSet {
    std::uint64_t current = 0;
    std::uint64_t peak = 0;
};

WorkingSet ProcessWorkingSet();

}  // namespace mzb::bench
