#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "refhost/check/checks.h"

// A check that calls the module runs in a copy of the check program with
// the processes it starts, and is ended with them when it outlasts its
// time limit: a module that does not return from a call cannot hold up the
// check. The copy tells what it is doing as it goes, so that such a check
// fails with what it was doing and for how long.
namespace mzb::check {

// The host program as the module sees it: in the work folder, so that its
// default files lie there too.
constexpr const char* kHostProgramName = "Simulation.exe";

struct CopiedOutcome {
    Outcome outcome;
    bool timedOut = false;  // ended at its time limit
};

// Runs the check (AllChecks()[index]) in a copy; `waited` is told the
// seconds that have passed, once a second.
CopiedOutcome RunInCopy(const CheckContext& context, std::size_t index, const Check& check,
                        const std::function<void(int seconds)>& waited);

// Runs the check in this process: a check that calls no module, or in the
// copy. A copy of the check that it cannot start fails it for this machine.
Outcome RunCheckHere(const Check& check, const CheckContext& context);

// What the copy did last, and when since its start.
struct LastDoing {
    std::int64_t atMs = 0;
    std::string text;
};

// What the check reads of what a copy printed.
struct CopyReport {
    Outcome outcome;
    std::optional<LastDoing> doing;
    bool ended = false;  // it printed its end
};

// The lines a copy prints of its outcome, its end last, and what the check
// reads back from all it printed.
std::vector<std::string> ReportLines(const Outcome& outcome);
CopyReport ReadReport(const std::vector<std::string>& lines);

// In the copy: INDEX LANGUAGE MODULE WORK; prints the check's outcome.
int CheckRole(const std::vector<std::string>& arguments);

}  // namespace mzb::check
