#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/cpu.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"
#include "platform/system.h"
#include "stamp/date_time_settings.h"
#include "step/instance_table.h"

// The component: SimStart and the step of one instance, the quiet step of an
// instance at rest (quiet_step.cpp), and what the module keeps of them while
// it is loaded.
namespace mzb::step {

// The host's arrays and text slots of one instance, as one call hands them over.
struct InstanceCall {
    ValueArray inputs;
    ValueArray outputs;
    ValueArray user;
    TextSlots slots;
};

// What a step needs of the system for one call.
struct Services {
    platform::System& files;
    const platform::Clock& clock;
    const stamp::DateTimeSettings& settings;
    std::string_view hostFolder;  // of the host program, with its separator
};

// What the file operations of one step work with, taken once at the first
// of them: the slots do not change within a step before the window is
// copied into them at its end.
struct FileInputs {
    std::string entryText;     // "$E1"
    std::string lineFilePath;  // where the line file lies
};

// From the pins "$E1" and "$PfadDatei", the instance number and the host
// program's folder; the range error for an instance number beyond 32 bits.
FileInputs ReadFileInputs(const TextSlots& slots, const ValueArray& user, std::string_view hostFolder);

// Prepares one instance at the start of a simulation run: FileReadOK high,
// both counters at 0, and the table's entry for the user block's instance
// number made when missing and emptied.
void SimStart(InstanceTable& table, const ValueArray& outputs, const ValueArray& user);

namespace detail {

// The quiet step with the texts copied in 16-byte moves (SSE2) or in
// plain words; each a function of its own that calls nothing.
bool QuietStepInWideMoves(const InstanceCall& call, InstanceTable& table) noexcept;
bool QuietStepInWords(const InstanceCall& call, InstanceTable& table) noexcept;

}  // namespace detail

// The step of an instance at rest, which does nothing but drive FileReadOK
// high and copy the five display texts into their slots: the start-up and
// the steps after an operation are past (both counters stand at 3), no
// trigger, reset or clock input has moved since the last step (each holds
// the bytes of its previous value, and none is a denormal, whose compare
// would raise a flag), the instance has its entry, and the position is a
// whole number that the window's end cannot take out of range. Then every
// output, slot, user entry, flag and x87 state is as the general step
// leaves it; the test and the writes are in integers, and the x87 unit is
// not touched at all. Answers false, having done nothing, for an instance
// that is not at rest: the general step then does all, errors included.
//
// Inline, so that the entry point makes one call on the way to the copy.
inline bool QuietStep(const InstanceCall& call, InstanceTable& table) noexcept {
    return HasSse2() ? detail::QuietStepInWideMoves(call, table) : detail::QuietStepInWords(call, table);
}

// The step without the shortcut of the quiet step, which leaves the same.
void GeneralStep(const InstanceCall& call, InstanceTable& table, const Services& services);

// One simulation step of one instance: the quiet step of an instance at
// rest, or else the general step.
void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services);

// The component as the host sees it for as long as the module is loaded:
// every instance's display texts and the date and time settings read at load.
class Component {
public:
    // Reads the date and time settings; they keep their defaults if that fails.
    void Load(const platform::RegionalSettings& regional);
    // Prepares one instance at the start of a simulation run.
    void SimStart(const ValueArray& outputs, const ValueArray& user);
    // One simulation step of one instance: the quiet step where it answers
    // for the instance, the general step otherwise.
    void CalculateEx(const InstanceCall& call, platform::System& files, const platform::Clock& clock) {
        if (!QuietStep(call)) GeneralStep(call, files, clock);
    }
    // The two apart, for the entry point, which catches the general step's
    // errors alone (see QuietStep): what a host calls step after step
    // costs little more than the copy of its texts.
    bool QuietStep(const InstanceCall& call) noexcept { return step::QuietStep(call, table_); }
    void GeneralStep(const InstanceCall& call, platform::System& files, const platform::Clock& clock);
    // Releases every instance's texts.
    void Unload();

private:
    InstanceTable table_;
    stamp::DateTimeSettings settings_;
    // The host program's folder, asked of the system at the first step: it
    // does not change while the module is loaded.
    std::optional<std::string> hostFolder_;
};

}  // namespace mzb::step
