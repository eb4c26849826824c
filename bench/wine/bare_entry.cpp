#include "bare_entry.h"

#include <stdexcept>
#include <string>

#include "guarded_call.h"
#include "host/error_code.h"

namespace mzb::bench {

BareEntry::BareEntry(std::uint32_t target, const EntryArguments& arguments, std::uint16_t controlWord) {
    frame_.target = target;
    frame_.eax = arguments.eax;
    frame_.edx = arguments.edx;
    frame_.ecx = arguments.ecx;
    frame_.ebx = refhost::kSentinelEbx;
    frame_.esi = refhost::kSentinelEsi;
    frame_.edi = refhost::kSentinelEdi;
    frame_.ebp = refhost::kSentinelEbp;
    frame_.stackArgCount = arguments.stackArgument ? 1 : 0;
    frame_.stackArgs[0] = arguments.stackArgument.value_or(0);
    frame_.espAtCall = 0;
    frame_.controlWord = controlWord;
    frame_.caught = &caught_;
}

void BareEntry::Fail() const {
    if (caught_.code == host::kErrorExceptionCode) {
        throw std::runtime_error("the module raised its error: " + std::string(caught_.message, caught_.messageLength));
    }
    throw std::runtime_error("the call raised: " + refhost::DescribeException(caught_));
}

}  // namespace mzb::bench
