#pragma once

#include <cstdint>
#include <optional>

#include "call_frame.h"

namespace mzb::bench {

// What goes into the registers and onto the stack for the calls of one entry point.
struct EntryArguments {
    std::uint32_t eax = 0, edx = 0, ecx = 0;
    std::optional<std::uint32_t> stackArgument;
};

// Calls of one entry point through the reference host's assembly stub with a
// frame filled once. Unlike the host's guarded call it allocates nothing and
// checks nothing but whether the call raised, so a quiet step is timed as
// the host's own call would cost it.
class BareEntry {
public:
    BareEntry(std::uint32_t target, const EntryArguments& arguments, std::uint16_t controlWord);
    BareEntry(const BareEntry&) = delete;  // the frame points into this object
    BareEntry& operator=(const BareEntry&) = delete;

    // Throws std::runtime_error with the module's message when the call raised.
    void operator()() {
        RefhostCallEntry(&frame_);
        if (frame_.raised != 0) Fail();
    }

private:
    [[noreturn]] void Fail() const;

    refhost::CaughtException caught_;
    refhost::CallFrame frame_;
};

}  // namespace mzb::bench
