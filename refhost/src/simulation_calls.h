/*
 * Declares the part of the host that answers a scenario's start, step and stop commands for the
 * placed instances. It works through a module caller, the instances and a report, and its private
 * helpers take a call's times by reference, one to change and one only to read.
 */
#pragma once

#include "host_parts.h"
#include "module_caller.h"
#include "placed_instances.h"

namespace mzb::refhost {

// SimStart, the steps and SimStop of the placed instances, a row per call.
class SimulationCalls final : public SimulationPart {
public:
    SimulationCalls(ModuleCaller& caller, PlacedInstances& instances, Report& report)
        : caller_(caller), instances_(instances), report_(report) {}

    void SimStart(const std::vector<std::string>& ids) override;
    void Step(int count, bool brief, const std::vector<std::string>& ids) override;
    void SimStop(bool garbage) override;

private:
    struct CallTimes {
        std::int64_t began = 0;
        std::int64_t ended = 0;
    };
    Notices TimedCall(EntryPoint entry, CallRequest request, const PlacedInstance& placed,
                      const facts::CallWrites& writes, CallTimes& times);
    void ShowRow(const PlacedInstance& placed, const std::string& step, const Notices& notices, const CallTimes& times);

    // None of the three is owned, so each must outlive this object.
    ModuleCaller& caller_;
    PlacedInstances& instances_;
    Report& report_;
};

}  // namespace mzb::refhost
