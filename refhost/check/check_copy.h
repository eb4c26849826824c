#pragma once

#include <cstddef>
#include <functional>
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

// Runs the check in this process: a check that calls no module, or in the copy.
Outcome RunCheckHere(const Check& check, const CheckContext& context);

// In the copy: INDEX LANGUAGE MODULE WORK; prints the check's outcome.
int CheckRole(const std::vector<std::string>& arguments);

}  // namespace mzb::check
