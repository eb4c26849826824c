#pragma once

#include <cstdint>
#include <string>

#include "bare_entry.h"
#include "hostmodel/host_memory.h"
#include "module_library.h"

namespace mzb::bench {

// The host's side of simulation runs of one instance: SimStart, the steps,
// and presses of its buttons as every host in this tree presses them
// (hostmodel/push_button.h), timed in the step that acts.
class ModuleRun {
public:
    // `entry` is the text the host puts on "$E1" for the acting steps.
    ModuleRun(const ModuleLibrary& module, hostmodel::HostMemory& instance, std::uint16_t controlWord,
              std::string entry);

    // The buttons released, then SimStart, the two steps of the start-up
    // delay and the first step, on the line file at `path` (an absolute path).
    void Start(const std::string& path);
    void Step() { step_(); }
    BareEntry& StepEntry() { return step_; }
    std::uint32_t CalculateExAddress() const { return calculateEx_; }
    hostmodel::HostMemory& Instance() { return instance_; }

    // "maxZeilen", 0 for no limit.
    void SetLineLimit(int entries) { SetInput(facts::kMaxLines, entries); }

    // One press each: the input falls in the step that acts, and rises
    // again in the next, a quiet one that reads no file. Seconds of the
    // step that acts; each leaves the window reloaded.
    double TimedAdd();
    double TimedRemove();
    double TimedClockStep(bool up);

private:
    double TimedPress(const facts::Pin& input, long double low);
    void SetInput(const facts::Pin& input, long double value);

    hostmodel::HostMemory& instance_;
    std::string entry_;
    std::uint32_t calculateEx_;
    BareEntry simStart_;
    BareEntry step_;
};

// Throws std::runtime_error unless "istZeilen" shows `expected` entries: a
// bench whose operations did nothing would still print figures.
void ExpectLineCount(const hostmodel::HostMemory& instance, int expected, const char* after);

}  // namespace mzb::bench
