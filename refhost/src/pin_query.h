#pragma once

#include <string>

#include "module_caller.h"
#include "text_style.h"

namespace mzb::refhost {

// What a pin query showed: the line to print (a second one with the buffer
// after a '\n' when dumped) and the breaches found, each once.
struct PinAnswer {
    std::string line;
    Notices notices;
};

// Asks a pin name twice (garbage and clean upper bits of EAX, two fill
// patterns of the buffer) and describes what was written.
PinAnswer AskPinName(ModuleCaller& caller, const TextStyle& style, PinKind kind, int channel, bool dump);

}  // namespace mzb::refhost
