#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "guarded_call.h"
#include "host_instance.h"
#include "module.h"
#include "other_hosts.h"
#include "report.h"
#include "scenario_host.h"
#include "text_style.h"
#include "thread_check.h"
#include "work_files.h"

namespace mzb::refhost {

struct RunSettings {
    std::string hostFolder;     // the folder of the host executable, ending in '\'
    std::string defaultModule;  // what "load" without a path loads
    std::uint16_t initialControlWord = 0x0A7F;
    // What a thread created before any module was loaded found.
    NewThreadControlWord freshThread;
    // The host's own program and the options that "spawn" passes on.
    std::string hostProgram;
    std::vector<std::string> childOptions;
};

// The host's state for one scenario: the module, the placed instances, the
// x87 control word and stack alignment of the calls, and the work files.
class ScenarioRun final : public ScenarioHost {
public:
    ScenarioRun(const RunSettings& settings, Report& report, const TextStyle& style);
    ~ScenarioRun() override;
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Ends the scenario as a host closes: ends the hosts it started that were
    // not joined, releases held files and unloads a module still loaded.
    void Finish();
    // Contract breaches and exceptions other than the module's own error.
    int problemCount() const { return problemCount_; }

    void Announce(std::string_view commandText) override;
    void Say(std::string_view text) override;
    void Load(std::string_view path) override;
    void Unload() override;
    void Reload() override;
    void Pins() override;
    void QueryPin(PinKind kind, int channel, bool dump) override;
    void DeclareInstance(std::string_view id, const std::optional<RawExtended>& number) override;
    void UseInstance(std::string_view id) override;
    void SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) override;
    void SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) override;
    void SetSlot(std::string_view id, int index, bool null) override;
    void ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) override;
    void SimStart(const std::vector<std::string>& ids) override;
    void Step(int count, bool brief, const std::vector<std::string>& ids) override;
    void SimStop(bool garbage) override;
    void SetControlWord(std::uint16_t word) override;
    void SetStackOffset(int offset) override;
    void CheckNewThread() override;
    void ClockSet(const ClockReading& reading) override;
    void ClockAdvance(std::int64_t milliseconds) override;
    void ClockReal() override;
    void WriteBytes(std::string_view path, std::string_view bytes) override;
    void DumpFile(std::string_view path) override;
    void DeletePath(std::string_view path) override;
    void MakeFolder(std::string_view path) override;
    void RemoveFolder(std::string_view path) override;
    void ListFolder(std::string_view path, ListMasking masking) override;
    void Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) override;
    void Release(std::string_view path) override;
    void ShowHolds() override;
    void SetReadOnly(std::string_view path, bool readOnly) override;
    void Sleep(std::int64_t milliseconds) override;
    void Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) override;
    void Kill(std::string_view id, const KillTiming& timing) override;
    void Join(std::string_view id, std::optional<std::int64_t> withinMs) override;

private:
    struct Placed {
        std::unique_ptr<HostInstance> memory;
        int steps = 0;  // since its last SimStart
    };
    struct Notice {
        NoticeKind kind;
        std::string text;
    };
    using Notices = std::vector<Notice>;

    Placed& Instance(std::string_view id);
    std::vector<Placed*> Instances(const std::vector<std::string>& ids);
    const LoadedModule& Module() const;
    CallConditions Conditions() const { return CallConditions{controlWord_, static_cast<std::uint32_t>(stackOffset_)}; }
    std::uint32_t Garbage();

    // Calls an entry point of the module and checks the contract and every
    // instance's memory: `called` may change what `permit` allows.
    Notices CallEntry(EntryPoint entry, CallRequest request, const Placed* called, const WritePermit* permit,
                      CallOutcome& outcome);
    Notices RaisedNotices(EntryPoint entry, const CaughtException& exception) const;
    // Asks a pin name twice (garbage and clean upper bits of EAX, two fill
    // patterns) and describes what was written.
    std::string AskPinName(PinKind kind, int channel, bool dump, Notices& notices);

    void Print(const Notices& notices, const std::string& step, const std::string& instance);
    StepRow RowFor(const Placed& placed, const std::string& step) const;
    std::size_t IdWidth() const;

    void LoadModule(const std::string& fullPath);
    void UnloadModule();
    void SayClock();

    RunSettings settings_;
    Report& report_;
    const TextStyle& style_;
    WorkFiles files_;
    OtherHosts hosts_;
    std::optional<LoadedModule> module_;
    std::string lastModulePath_;
    std::vector<Placed> instances_;
    std::size_t current_ = 0;
    std::uint16_t controlWord_;
    int stackOffset_ = 4;
    std::uint32_t garbageState_ = 0x2545F491;
    int problemCount_ = 0;
};

}  // namespace mzb::refhost
