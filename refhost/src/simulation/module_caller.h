#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "refhost/src/calling/guarded_call.h"
#include "refhost/src/calling/module.h"
#include "refhost/src/language/host_parts.h"
#include "refhost/src/simulation/placed_instances.h"
#include "refhost/src/simulation/thread_check.h"

namespace mzb::refhost {

struct Notice {
    NoticeKind kind;
    std::string text;
};
using Notices = std::vector<Notice>;

// How the host calls into the module: through the guarded call, in the
// thread state the scenario asks for, checking the calling contract and the
// memory of every placed instance. It shows what it found and counts the
// breaches.
class ModuleCaller final : public ThreadPart {
public:
    ModuleCaller(const std::string& hostFolder, std::uint16_t controlWord, const NewThreadControlWord& freshThread,
                 Report& report, PlacedInstances& instances)
        : hostFolder_(hostFolder),
          freshThread_(freshThread),
          report_(report),
          instances_(instances),
          controlWord_(controlWord) {}

    void SetControlWord(std::uint16_t word) override { controlWord_ = word; }
    void SetStackOffset(int offset) override { stackOffset_ = offset; }
    void CheckNewThread() override;

    // The loaded module; ScenarioError when none is.
    const LoadedModule& Module() const;
    bool loaded() const { return module_.has_value(); }
    void Attach(LoadedModule module) { module_ = std::move(module); }
    // Forgets the module and gives its handle back.
    void* Detach();

    // Calls an entry point of the module: `called` may change what `writes`
    // allows, nothing else may change.
    Notices CallEntry(EntryPoint entry, CallRequest request, const PlacedInstance* called,
                      const facts::CallWrites* writes, CallOutcome& outcome);
    // Calls a function of the system as an entry point is called, with one
    // argument on the stack and garbage in the registers.
    CallOutcome CallSystem(const char* function, std::uint32_t argument);
    // Garbage in EAX, EDX and ECX, in that order.
    CallRequest GarbageRequest();
    std::uint32_t Garbage();

    // Shows the notices and counts breaches and exceptions among them.
    void Print(const Notices& notices, const std::string& step, const std::string& instance);
    // Contract breaches and exceptions other than the module's own error.
    int problemCount() const { return problemCount_; }

private:
    CallConditions Conditions() const { return CallConditions{controlWord_, static_cast<std::uint32_t>(stackOffset_)}; }
    Notices RaisedNotices(EntryPoint entry, const CaughtException& exception) const;

    std::string hostFolder_;
    NewThreadControlWord freshThread_;
    Report& report_;
    PlacedInstances& instances_;
    std::optional<LoadedModule> module_;
    std::uint16_t controlWord_;
    int stackOffset_ = 4;
    std::uint32_t garbageState_ = 0x2545F491;
    int problemCount_ = 0;
};

}  // namespace mzb::refhost
