#pragma once

#include <cstddef>

namespace mzb::bench {

// Heap use of the process, counted by the replaced global operator new.
struct HeapCounters {
    std::size_t allocations = 0;
    std::size_t liveBytes = 0;
    std::size_t peakBytes = 0;
};

HeapCounters& Heap();
// Starts a new peak from the bytes live now.
void ResetHeapPeak();

}  // namespace mzb::bench
