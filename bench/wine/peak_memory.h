#pragma once

#include <cstdint>
#include <string>

#include "module_run.h"

namespace mzb::bench {

struct MemoryFigures {
    std::uint64_t fileSize = 0;
    std::uint64_t peakRise = 0;  // peak working set after the add over the working set before it
    std::uint64_t slack = 0;     // how far the peak stood above the working set before the add
};

// Must run before anything else of the bench touches a large file: the
// process's peak only ever grows.
MemoryFigures MeasurePeakMemory(ModuleRun& run, const std::string& work);
void PrintPeakMemory(const MemoryFigures& figures);

}  // namespace mzb::bench
