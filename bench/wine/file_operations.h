#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module_run.h"

namespace mzb::bench {

// Median seconds per operation on a line file of `entries` entries.
struct OperationFigures {
    int entries = 0;
    double add = 0, remove = 0, clock = 0;
    // The floors, with Win32 calls on the same file: an add or a remove reads
    // the file, replaces it and reads it again for the window; a clock step
    // with reload reads it once.
    double replaceFloor = 0;           // flushed, as the module always flushes
    double unflushedReplaceFloor = 0;  // the same without FlushFileBuffers
    double readFloor = 0;
};

OperationFigures MeasureOperations(ModuleRun& run, const std::string& work, int entries);
void PrintOperations(const std::vector<OperationFigures>& figures);
void PrintFlushPrice(const std::vector<OperationFigures>& figures);

}  // namespace mzb::bench
