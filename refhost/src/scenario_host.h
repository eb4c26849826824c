#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "extended_value.h"

namespace mzb::refhost {

enum class ArrayKind { Inputs, Outputs, User };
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

// Access and sharing of a file the host holds open.
struct HoldMode {
    bool read = false, write = false;
    bool shareRead = false, shareWrite = false, shareDelete = false;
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

// A scenario error: bad syntax, or a command that cannot run (an unknown
// instance, no module loaded). It ends the scenario.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    explicit ScenarioError(const std::string& message) : ScenarioError(0, message) {}
    int line() const { return line_; }

private:
    int line_;
};

// What a scenario's commands ask of the host. An empty instance id means the
// current instance; an empty list of ids means all instances.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;

    virtual void Announce(std::string_view commandText) = 0;  // before every command
    virtual void Say(std::string_view text) = 0;

    virtual void Load(std::string_view path) = 0;  // empty: the default module
    virtual void Unload() = 0;
    virtual void Reload() = 0;
    virtual void Pins() = 0;
    virtual void QueryPin(PinKind kind, int channel, bool dump) = 0;

    virtual void DeclareInstance(std::string_view id, const std::optional<RawExtended>& number) = 0;
    virtual void UseInstance(std::string_view id) = 0;
    virtual void SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) = 0;
    virtual void SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) = 0;
    virtual void SetSlot(std::string_view id, int index, bool null) = 0;
    virtual void ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) = 0;

    virtual void SimStart(const std::vector<std::string>& ids) = 0;
    virtual void Step(int count, bool brief, const std::vector<std::string>& ids) = 0;
    virtual void SimStop(bool garbage) = 0;

    virtual void SetControlWord(std::uint16_t word) = 0;
    virtual void SetStackOffset(int offset) = 0;
    virtual void CheckNewThread() = 0;

    virtual void ClockSet(const ClockReading& reading) = 0;
    virtual void ClockAdvance(std::int64_t milliseconds) = 0;
    virtual void ClockReal() = 0;

    virtual void WriteBytes(std::string_view path, std::string_view bytes) = 0;
    virtual void DumpFile(std::string_view path) = 0;
    virtual void DeletePath(std::string_view path) = 0;
    virtual void MakeFolder(std::string_view path) = 0;
    virtual void RemoveFolder(std::string_view path) = 0;
    virtual void ListFolder(std::string_view path, ListMasking masking) = 0;
    virtual void Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) = 0;
    virtual void Release(std::string_view path) = 0;  // empty: every held file
    virtual void ShowHolds() = 0;
    virtual void SetReadOnly(std::string_view path, bool readOnly) = 0;

    virtual void Sleep(std::int64_t milliseconds) = 0;
    // Another host on a scenario, started with extra command-line options.
    virtual void Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) = 0;
    virtual void Kill(std::string_view id, const KillTiming& timing) = 0;
    // Waits for its end (no limit without `withinMs`), then shows its exit
    // status and its output.
    virtual void Join(std::string_view id, std::optional<std::int64_t> withinMs) = 0;
};

}  // namespace mzb::refhost
