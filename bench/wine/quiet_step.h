#pragma once

#include <string>

#include "module_run.h"

namespace mzb::bench {

// Median seconds per call.
struct QuietStepFigures {
    double step = 0;             // CalculateEx, no edge and no reload, by a plain register call
    double minimal = 0;          // the minimal step (minimal_step.h), called the same way
    double copy = 0;             // the five window texts copied into the slots, the cheapest way of these:
    double copyWithMemcpy = 0;   // the C runtime's memcpy
    double copyInWords = 0;      // overlapping 8-byte words
    double copyInSse2 = 0;       // overlapping 16-byte SSE2 moves
    double stepThroughStub = 0;  // the same step through the reference host's stub
    double plainCall = 0;        // a plain register call into an empty entry
    double bareStub = 0;         // the reference host's stub, frame filled once, into an empty entry
    double guardedCall = 0;      // the reference host's guarded call into an empty entry
};

QuietStepFigures MeasureQuietStep(ModuleRun& run, const std::string& work);
void PrintQuietStep(const QuietStepFigures& figures);
// This build's quiet step beside that of the build before, each with its own
// floor, measured in one run.
void PrintQuietStepAgainstBefore(const QuietStepFigures& now, const QuietStepFigures& before);

}  // namespace mzb::bench
