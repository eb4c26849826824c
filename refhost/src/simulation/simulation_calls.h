#pragma once

#include "refhost/src/language/host_parts.h"
#include "refhost/src/reporting/change_calls.h"
#include "refhost/src/simulation/module_caller.h"
#include "refhost/src/simulation/placed_instances.h"

namespace mzb::refhost {

// SimStart, the steps and SimStop of the placed instances, a row per call;
// the steps that asked for a change of a line file go to `changes`.
class SimulationCalls final : public SimulationPart {
public:
    SimulationCalls(ModuleCaller& caller, PlacedInstances& instances, Report& report, ChangeCalls& changes)
        : caller_(caller), instances_(instances), report_(report), changes_(changes) {}

    void SimStart(const std::vector<std::string>& ids) override;
    void Step(int count, bool brief, const std::vector<std::string>& ids) override;
    void SimStop(bool garbage) override;

private:
    struct CallTimes {
        std::int64_t began = 0;
        std::int64_t ended = 0;
        bool change = false;  // the step asked for a change of the line file
    };
    Notices TimedCall(EntryPoint entry, CallRequest request, const PlacedInstance& placed,
                      const facts::CallWrites& writes, CallTimes& times);
    void ShowRow(const PlacedInstance& placed, const std::string& step, const Notices& notices, const CallTimes& times);

    ModuleCaller& caller_;
    PlacedInstances& instances_;
    Report& report_;
    ChangeCalls& changes_;
};

}  // namespace mzb::refhost
