#pragma once

#include <string>

#include "refhost/src/reporting/text_style.h"
#include "refhost/src/simulation/module_caller.h"

namespace mzb::refhost {

// What a pin query showed: the line to print (a second one with the buffer
// after a '\n' when dumped) and the breaches found, each once.
struct PinAnswer {
    std::string line;
    Notices notices;
    std::string name;  // the bytes written behind the length byte
};

// NumInputs and NumOutputs, each read from AL alone, and what their calls
// broke; 0 for a call that raised.
struct PinCounts {
    int inputs = 0;
    int outputs = 0;
    Notices notices;
};
PinCounts AskPinCounts(ModuleCaller& caller);

// Asks a pin name twice (garbage and clean upper bits of EAX, two fill
// patterns of the buffer) and describes what was written.
PinAnswer AskPinName(ModuleCaller& caller, const TextStyle& style, PinKind kind, int channel, bool dump);

}  // namespace mzb::refhost
