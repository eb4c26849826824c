#include "refhost/src/calling/guarded_call.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host/error_code.h"
#include "refhost/src/calling/x87.h"
#include "refhost/src/reporting/hex_text.h"

namespace mzb::refhost {

namespace {

void CheckRegister(const char* name, std::uint32_t found, std::uint32_t sentinel, std::vector<std::string>& problems) {
    if (found != sentinel) {
        problems.push_back(std::string(name) + " not preserved: " + Hex32(found) + " instead of " + Hex32(sentinel));
    }
}

void CheckStack(const CallFrame& frame, std::vector<std::string>& problems) {
    if (frame.espOut == frame.expectedEsp) return;
    const long offset = static_cast<long>(static_cast<std::int32_t>(frame.espOut - frame.expectedEsp));
    const long removed = static_cast<long>(4 * frame.stackArgCount) + offset;
    char text[160];
    std::snprintf(text, sizeof text,
                  "ESP off by %+ld bytes after the return: the callee removed %ld bytes of arguments, not %lu", offset,
                  removed, static_cast<unsigned long>(4 * frame.stackArgCount));
    problems.push_back(text);
}

void CheckFpu(const x87::Environment& fpu, std::uint16_t controlWord, bool checkStack,
              std::vector<std::string>& problems) {
    if (!x87::SameControl(fpu.controlWord, controlWord)) {
        problems.push_back("x87 control word changed by the call: " + x87::Shown(fpu.controlWord) + " instead of " +
                           x87::Shown(controlWord));
    }
    if (!checkStack) return;
    if (fpu.tagWord != x87::kAllTagsEmpty) {
        problems.push_back("x87 register stack not empty on return (tag word " + Hex16(fpu.tagWord) + ")");
    }
    if (fpu.statusWord & x87::kStatusErrorSummary) {
        problems.push_back("x87 exception pending on return (status word " + Hex16(fpu.statusWord) + ")");
    }
}

void CheckReturn(const CallFrame& frame, std::vector<std::string>& problems) {
    CheckStack(frame, problems);
    CheckRegister("EBX", frame.ebxOut, kSentinelEbx, problems);
    CheckRegister("ESI", frame.esiOut, kSentinelEsi, problems);
    CheckRegister("EDI", frame.ediOut, kSentinelEdi, problems);
    CheckRegister("EBP", frame.ebpOut, kSentinelEbp, problems);
    constexpr std::uint32_t kDirectionFlag = 0x400;
    if (frame.eflagsOut & kDirectionFlag) problems.push_back("direction flag set on return");
    if (frame.chainWalkLeft != STUB_CHAIN_WALK_LIMIT) {
        problems.push_back("exception chain not restored: the callee left " +
                           std::to_string(STUB_CHAIN_WALK_LIMIT - frame.chainWalkLeft) + " record(s) linked");
    }
}

bool IsFloatingPointException(std::uint32_t code) {
    switch (code) {
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW: return true;
    default: return false;
    }
}

void CopyMessage(const EXCEPTION_RECORD& record, CaughtException& caught) {
    if (record.ExceptionCode != host::kErrorExceptionCode || record.NumberParameters < 1) return;
    const char* message = reinterpret_cast<const char*>(record.ExceptionInformation[0]);
    if (message == nullptr) return;
    std::size_t length = 0;
    while (length < CaughtException::kMaxMessage - 1 && message[length] != '\0') ++length;
    std::memcpy(caught.message, message, length);
    caught.messageLength = length;
    caught.messageCut = message[length] != '\0';
}

}  // namespace

std::uint32_t AddressOf(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(pointer));
}

CallRequest ArrayRequest(hostmodel::HostMemory& memory, std::uint32_t target) {
    CallRequest request;
    request.target = target;
    request.eax = AddressOf(memory.Array(hostmodel::ArrayKind::Inputs));
    request.edx = AddressOf(memory.Array(hostmodel::ArrayKind::Outputs));
    request.ecx = AddressOf(memory.Array(hostmodel::ArrayKind::User));
    return request;
}

CallRequest StepRequest(hostmodel::HostMemory& memory, std::uint32_t target) {
    CallRequest request = ArrayRequest(memory, target);
    request.stackArgs = {AddressOf(memory.SlotTable())};
    return request;
}

CallOutcome GuardedCall(const CallRequest& request, const CallConditions& conditions) {
    CallOutcome outcome;
    outcome.exception = std::make_unique<CaughtException>();

    CallFrame frame;
    frame.target = request.target;
    frame.eax = request.eax;
    frame.edx = request.edx;
    frame.ecx = request.ecx;
    frame.ebx = kSentinelEbx;
    frame.esi = kSentinelEsi;
    frame.edi = kSentinelEdi;
    frame.ebp = kSentinelEbp;
    frame.stackArgCount = static_cast<std::uint32_t>(request.stackArgs.size());
    for (std::size_t i = 0; i < request.stackArgs.size() && i < 4; ++i) frame.stackArgs[i] = request.stackArgs[i];
    frame.espAtCall = conditions.espAtCall & 12u;
    frame.controlWord = conditions.controlWord;
    frame.caught = outcome.exception.get();

    RefhostCallEntry(&frame);
    x87::Reset(x87::kHostControlWord);

    outcome.eax = frame.eaxOut;
    outcome.raised = frame.raised != 0;
    const x87::Environment fpu = x87::ReadEnvironment(frame.fpuEnv);
    outcome.controlWord = fpu.controlWord;
    if (outcome.raised) {
        // A hardware x87 exception comes back through the system's signal
        // handling, which leaves the unit as it likes; only a raised exception
        // finds it as the callee left it.
        if (!IsFloatingPointException(outcome.exception->code))
            CheckFpu(fpu, conditions.controlWord, false, outcome.problems);
    } else {
        CheckReturn(frame, outcome.problems);
        CheckFpu(fpu, conditions.controlWord, true, outcome.problems);
        outcome.exception.reset();
    }
    return outcome;
}

std::string DescribeException(const CaughtException& exception) {
    struct Name {
        std::uint32_t code;
        const char* text;
    };
    static const Name kNames[] = {
        {EXCEPTION_ACCESS_VIOLATION, "access violation"},
        {EXCEPTION_FLT_DENORMAL_OPERAND, "x87 denormal operand"},
        {EXCEPTION_FLT_DIVIDE_BY_ZERO, "x87 divide by zero"},
        {EXCEPTION_FLT_INEXACT_RESULT, "x87 inexact result"},
        {EXCEPTION_FLT_INVALID_OPERATION, "x87 invalid operation"},
        {EXCEPTION_FLT_OVERFLOW, "x87 overflow"},
        {EXCEPTION_FLT_STACK_CHECK, "x87 stack fault"},
        {EXCEPTION_FLT_UNDERFLOW, "x87 underflow"},
        {EXCEPTION_INT_DIVIDE_BY_ZERO, "integer divide by zero"},
        {EXCEPTION_INT_OVERFLOW, "integer overflow"},
        {EXCEPTION_ILLEGAL_INSTRUCTION, "illegal instruction"},
        {EXCEPTION_PRIV_INSTRUCTION, "privileged instruction"},
        {EXCEPTION_STACK_OVERFLOW, "stack overflow"},
        {EXCEPTION_BREAKPOINT, "breakpoint"},
        {EXCEPTION_DATATYPE_MISALIGNMENT, "datatype misalignment"},
        {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "array bounds exceeded"},
        {host::kErrorExceptionCode, "module error"},
    };
    std::string text = "exception";
    for (const Name& name : kNames) {
        if (name.code == exception.code) text = name.text;
    }
    if (exception.code == EXCEPTION_ACCESS_VIOLATION && exception.parameterCount >= 2) {
        const char* kind = exception.parameters[0] == 0   ? " reading"
                           : exception.parameters[0] == 8 ? " executing"
                                                          : " writing";
        text += std::string(kind) + " address " + Hex32(exception.parameters[1]);
    }
    text += " (code " + Hex32(exception.code) + ", flags " + Hex32(exception.flags) + ")";
    return text;
}

}  // namespace mzb::refhost

using mzb::refhost::CallFrame;

// Called by the stub's exception handler while the exception is dispatched:
// records it and answers whether the stub takes it. Informational exceptions
// (debug output, thread names) are left to the system, which continues them.
extern "C" int RefhostKeepException(CallFrame* frame, EXCEPTION_RECORD* record, CONTEXT* /*context*/) {
    constexpr std::uint32_t kErrorOrWarning = 0x80000000;
    if ((record->ExceptionCode & kErrorOrWarning) == 0) return 0;
    mzb::refhost::CaughtException& caught = *frame->caught;
    caught.code = record->ExceptionCode;
    caught.flags = record->ExceptionFlags;
    caught.address = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(record->ExceptionAddress));
    caught.parameterCount = record->NumberParameters;
    for (DWORD i = 0; i < record->NumberParameters && i < mzb::refhost::CaughtException::kMaxParameters; ++i) {
        caught.parameters[i] = static_cast<std::uint32_t>(record->ExceptionInformation[i]);
    }
    mzb::refhost::CopyMessage(*record, caught);
    return 1;
}

// The callee destroyed the exception chain: the stub can no longer find its
// frame, and nothing of the host's state can be trusted.
extern "C" [[noreturn]] void RefhostChainLost() {
    static const char kText[] = "refhost: fatal: the exception chain was destroyed by the call; stopping\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), kText, sizeof kText - 1, &written, nullptr);
    ExitProcess(70);
}
