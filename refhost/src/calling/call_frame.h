#pragma once

#include <cstddef>
#include <cstdint>

#include "refhost/src/calling/call_frame_layout.h"

namespace mzb::refhost {

// What the exception handler of the stub records about an exception that
// ended a call. Filled inside the handler, so it holds no heap memory.
struct CaughtException {
    static constexpr std::size_t kMaxParameters = 15;
    static constexpr std::size_t kMaxMessage = 4096;

    std::uint32_t code = 0;
    std::uint32_t flags = 0;
    std::uint32_t address = 0;
    std::uint32_t parameterCount = 0;
    std::uint32_t parameters[kMaxParameters] = {};
    // The module's message, copied while the exception is being dispatched.
    char message[kMaxMessage] = {};
    std::size_t messageLength = 0;
    bool messageCut = false;
};

// The interface between the host and call_stub.S; offsets in call_frame_layout.h.
struct CallFrame {
    std::uint32_t target = 0;
    std::uint32_t eax = 0, edx = 0, ecx = 0;
    std::uint32_t ebx = 0, esi = 0, edi = 0, ebp = 0;
    std::uint32_t stackArgCount = 0;
    std::uint32_t stackArgs[4] = {};
    std::uint32_t espAtCall = 0;
    std::uint16_t controlWord = 0;
    std::uint16_t unused = 0;

    std::uint32_t expectedEsp = 0;
    std::uint32_t record = 0;
    std::uint32_t eaxOut = 0;
    std::uint32_t ebxOut = 0, esiOut = 0, ediOut = 0, ebpOut = 0;
    std::uint32_t espOut = 0;
    std::uint32_t eflagsOut = 0;
    std::uint32_t chainWalkLeft = 0;
    std::uint32_t raised = 0;
    std::uint8_t fpuEnv[28] = {};
    CaughtException* caught = nullptr;
};

static_assert(offsetof(CallFrame, target) == CF_TARGET);
static_assert(offsetof(CallFrame, eax) == CF_EAX);
static_assert(offsetof(CallFrame, edx) == CF_EDX);
static_assert(offsetof(CallFrame, ecx) == CF_ECX);
static_assert(offsetof(CallFrame, ebx) == CF_EBX);
static_assert(offsetof(CallFrame, esi) == CF_ESI);
static_assert(offsetof(CallFrame, edi) == CF_EDI);
static_assert(offsetof(CallFrame, ebp) == CF_EBP);
static_assert(offsetof(CallFrame, stackArgCount) == CF_STACK_ARG_COUNT);
static_assert(offsetof(CallFrame, stackArgs) == CF_STACK_ARGS);
static_assert(offsetof(CallFrame, espAtCall) == CF_ESP_AT_CALL);
static_assert(offsetof(CallFrame, controlWord) == CF_CONTROL_WORD);
static_assert(offsetof(CallFrame, expectedEsp) == CF_EXPECTED_ESP);
static_assert(offsetof(CallFrame, record) == CF_RECORD);
static_assert(offsetof(CallFrame, eaxOut) == CF_EAX_OUT);
static_assert(offsetof(CallFrame, ebxOut) == CF_EBX_OUT);
static_assert(offsetof(CallFrame, esiOut) == CF_ESI_OUT);
static_assert(offsetof(CallFrame, ediOut) == CF_EDI_OUT);
static_assert(offsetof(CallFrame, ebpOut) == CF_EBP_OUT);
static_assert(offsetof(CallFrame, espOut) == CF_ESP_OUT);
static_assert(offsetof(CallFrame, eflagsOut) == CF_EFLAGS_OUT);
static_assert(offsetof(CallFrame, chainWalkLeft) == CF_CHAIN_WALK_LEFT);
static_assert(offsetof(CallFrame, raised) == CF_RAISED);
static_assert(offsetof(CallFrame, fpuEnv) == CF_FPU_ENV);
static_assert(offsetof(CallFrame, caught) == CF_CAUGHT);

}  // namespace mzb::refhost

extern "C" {
// call_stub.S
void RefhostCallEntry(mzb::refhost::CallFrame* frame);
}
