#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostmodel/host_memory.h"
#include "refhost/src/language/host_errors.h"
#include "refhost/src/reporting/extended_value.h"
#include "refhost/src/reporting/report.h"
#include "refhost/src/reporting/text_style.h"

// The parts of the host that a scenario's commands act on, one interface per
// group of commands. Failures are thrown (host_errors.h). An empty instance id
// means the current instance; an empty list of ids means all instances.
namespace mzb::refhost {

using hostmodel::ArrayKind;
enum class PinKind { Input, Output };
enum class ListMasking { Auto, Masked, Unmasked };

// One "PIN=VALUE" of the in command: a number for a numeric pin, a text for a text pin.
struct InputAssignment {
    int pin = 0;
    bool isText = false;
    RawExtended number;
    std::string text;
};

struct ClockReading {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Access and sharing of a file the host holds open, and whether it keeps a
// view of the file mapped into its memory while it holds it.
struct HoldMode {
    bool read = false, write = false;
    bool shareRead = false, shareWrite = false, shareDelete = false;
    bool mapped = false;
};

// How long a held file stays open: until released (no duration), for a
// duration once, or for a duration in every period, as a scanner does.
struct HoldTiming {
    std::int64_t durationMs = 0;  // 0: until released
    std::int64_t periodMs = 0;    // 0: once
};

// When "kill" ends another host: now, after a time, or at a random moment
// within a time.
struct KillTiming {
    enum class When { Now, After, AtRandom };
    When when = When::Now;
    std::int64_t milliseconds = 0;
};

// The module itself: loading it, and what it says of its pins.
class ModulePart {
public:
    virtual ~ModulePart() = default;
    virtual void Load(std::string_view path) = 0;  // empty: the default module
    virtual void Unload() = 0;
    virtual void Reload() = 0;
    virtual void Pins() = 0;
    virtual void QueryPin(PinKind kind, int channel, bool dump) = 0;
};

// The state of the thread that the module is called in.
class ThreadPart {
public:
    virtual ~ThreadPart() = default;
    virtual void SetControlWord(std::uint16_t word) = 0;
    virtual void SetStackOffset(int offset) = 0;
    virtual void CheckNewThread() = 0;
};

// The calls of a simulation run.
class SimulationPart {
public:
    virtual ~SimulationPart() = default;
    virtual void SimStart(const std::vector<std::string>& ids) = 0;
    virtual void Step(int count, bool brief, const std::vector<std::string>& ids) = 0;
    virtual void SimStop(bool garbage) = 0;
};

// The placed instances and what the host puts into their memory.
class InstancesPart {
public:
    virtual ~InstancesPart() = default;
    virtual void Declare(std::string_view id, const std::optional<RawExtended>& number) = 0;
    virtual void Use(std::string_view id) = 0;
    virtual void SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) = 0;
    virtual void SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) = 0;
    virtual void SetSlot(std::string_view id, int index, bool null) = 0;
    virtual void ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) = 0;
};

// The clock the module sees, and the time that passes for everyone.
class ClockPart {
public:
    virtual ~ClockPart() = default;
    virtual void Set(const ClockReading& reading) = 0;
    virtual void Advance(std::int64_t milliseconds) = 0;
    virtual void UseRealClock() = 0;
    virtual void Sleep(std::int64_t milliseconds) = 0;
};

// Files beside the module, as a person would handle them.
class FilesPart {
public:
    virtual ~FilesPart() = default;
    virtual void Write(std::string_view path, std::string_view bytes) = 0;
    virtual void Dump(std::string_view path) = 0;
    virtual void Delete(std::string_view path) = 0;
    virtual void MakeFolder(std::string_view path) = 0;
    virtual void RemoveFolder(std::string_view path) = 0;
    virtual void List(std::string_view path, ListMasking masking) = 0;
    virtual void SetReadOnly(std::string_view path, bool readOnly) = 0;
};

// Files held open by other programs.
class HoldsPart {
public:
    virtual ~HoldsPart() = default;
    virtual void Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) = 0;
    virtual void Release(std::string_view path) = 0;  // empty: every held file
    virtual void ShowHolds() = 0;
};

// Other copies of the host, each on a scenario of its own.
class OtherHostsPart {
public:
    virtual ~OtherHostsPart() = default;
    // Started with this host's options and then `options`.
    virtual void Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) = 0;
    virtual void Kill(std::string_view id, const KillTiming& timing) = 0;
    // Waits until it has printed `text` (within a line of its output), as a
    // host reports how far it came; a `host` notice when it ended first or
    // the time ran out.
    virtual void Await(std::string_view id, std::string_view text, std::int64_t withinMs) = 0;
    // Waits for its end (no limit without `withinMs`), then shows its exit
    // status and its output.
    virtual void Join(std::string_view id, std::optional<std::int64_t> withinMs) = 0;
};

// Everything a command can act on, and where its output goes.
struct HostParts {
    Report& report;
    const TextStyle& style;
    ModulePart& module;
    ThreadPart& thread;
    SimulationPart& simulation;
    InstancesPart& instances;
    ClockPart& clock;
    FilesPart& files;
    HoldsPart& holds;
    OtherHostsPart& hosts;
};

// What a command does once its arguments are read.
using Action = std::function<void(HostParts&)>;

}  // namespace mzb::refhost
