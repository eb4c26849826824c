#pragma once

#include <string>
#include <string_view>

#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "stamp/date_time_settings.h"
#include "step/instance_call.h"
#include "step/instance_table.h"

// The general step: every rule of a step, for an instance in any state.
namespace mzb::step {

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

// One step of the instance whose display texts these are: FileReadOK and
// the counters, the start-up delay and the first step, the clock, the
// reset, the add or the remove, the window. Throws the error of an
// operation that failed, having written what the step writes before it.
void RunGeneralStep(const InstanceCall& call, DisplayTexts& texts, const Services& services);

}  // namespace mzb::step
