#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "refhost/src/calling/x87.h"
#include "refhost/src/desktop/file_holders.h"
#include "refhost/src/desktop/other_hosts.h"
#include "refhost/src/language/host_parts.h"
#include "refhost/src/reporting/change_calls.h"
#include "refhost/src/simulation/module_caller.h"
#include "refhost/src/simulation/module_session.h"
#include "refhost/src/simulation/placed_instances.h"
#include "refhost/src/simulation/simulation_calls.h"
#include "refhost/src/simulation/thread_check.h"
#include "refhost/src/world/scenario_clock.h"
#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

struct RunSettings {
    std::string hostFolder;     // the folder of the host executable, ending in '\'
    std::string defaultModule;  // what "load" without a path loads
    bool inspect = false;       // whether "load" shows the module's face
    bool callTimes = false;     // whether change calls are kept and judged
    std::uint16_t initialControlWord = x87::kDefaultModuleControlWord;
    // What a thread created before any module was loaded found.
    NewThreadControlWord freshThread;
    // The host's own program and the options that "spawn" passes on.
    std::string hostProgram;
    std::vector<std::string> childOptions;
};

// The host's parts for one scenario: the module, the placed instances and
// their calls, the clock, the files and the other hosts.
class ScenarioSession {
public:
    ScenarioSession(const RunSettings& settings, Report& report, const TextStyle& style);

    HostParts Parts();
    // Ends the scenario as a host closes: shows the verdict on the failed
    // change calls, ends the hosts it started that were not joined, releases
    // held files and unloads a module still loaded.
    void Finish();
    // Contract breaches and exceptions other than the module's own error.
    int problemCount() const { return caller_.problemCount(); }
    // How the parts call the module, for a host that asks it more than the
    // parts do.
    ModuleCaller& caller() { return caller_; }

private:
    Report& report_;
    const TextStyle& style_;
    ChangeCalls changes_;
    PlacedInstances instances_;
    ModuleCaller caller_;
    ModuleSession module_;
    SimulationCalls simulation_;
    ScenarioClock clock_;
    WorkFiles files_;
    FileHolders holds_;
    OtherHosts hosts_;
};

}  // namespace mzb::refhost
