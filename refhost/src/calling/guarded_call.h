#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostmodel/host_memory.h"
#include "refhost/src/calling/call_frame.h"

namespace mzb::refhost {

// What goes into the registers and onto the stack for one call.
struct CallRequest {
    std::uint32_t target = 0;
    std::uint32_t eax = 0, edx = 0, ecx = 0;
    std::vector<std::uint32_t> stackArgs;  // at most four, the first argument first
};

// The address of host memory as a 32-bit register value.
std::uint32_t AddressOf(const void* pointer);

// The registers of a call on an instance's arrays (SimStart, SimStop):
// inputs in EAX, outputs in EDX, the user block in ECX.
CallRequest ArrayRequest(hostmodel::HostMemory& memory, std::uint32_t target = 0);
// The same with the slot table on the stack, as CalculateEx gets it.
CallRequest StepRequest(hostmodel::HostMemory& memory, std::uint32_t target = 0);

// The state of the thread that the callee finds.
struct CallConditions {
    std::uint16_t controlWord = 0;
    std::uint32_t espAtCall = 0;  // 0, 4, 8 or 12: ESP modulo 16 at the call instruction
};

struct CallOutcome {
    std::uint32_t eax = 0;          // as the callee left it
    std::uint16_t controlWord = 0;  // the x87 control word the callee left
    bool raised = false;
    std::unique_ptr<CaughtException> exception;  // when raised
    // Breaches of the calling contract, one readable sentence each.
    std::vector<std::string> problems;
};

// The values that EBX, ESI, EDI and EBP carry into every call.
constexpr std::uint32_t kSentinelEbx = 0x5EB0B0B1;
constexpr std::uint32_t kSentinelEsi = 0x5E51C0DE;
constexpr std::uint32_t kSentinelEdi = 0x5ED1C0DE;
constexpr std::uint32_t kSentinelEbp = 0x5EB9C0DE;

// Calls through the assembly stub and checks the contract: ESP back where it
// was before the arguments were pushed, EBX/ESI/EDI/EBP preserved, the
// direction flag clear, the exception chain restored, the x87 control word
// unchanged, its register stack empty and no x87 exception pending. An
// exception that ends the call is caught and returned. Afterwards the x87 unit
// is reset to the host's own control word.
CallOutcome GuardedCall(const CallRequest& request, const CallConditions& conditions);

// A readable name of a caught exception that is not the module's own.
std::string DescribeException(const CaughtException& exception);

}  // namespace mzb::refhost
