#pragma once

#include <cstdint>

#include "refhost/src/calling/call_frame.h"
#include "refhost/src/calling/guarded_call.h"

namespace mzb::bench {

// Calls of one entry point through the reference host's assembly stub with a
// frame filled once. Unlike the host's guarded call it allocates nothing and
// checks nothing but whether the call raised, so a quiet step is timed as
// the host's own call would cost it.
class BareEntry {
public:
    // At most one stack argument of the request is passed.
    BareEntry(const refhost::CallRequest& request, std::uint16_t controlWord);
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
