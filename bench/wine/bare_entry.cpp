/*
 * Fills a call frame once from a request, so that repeated calls reuse it, and turns an exception
 * caught during the call into a std::runtime_error.
 */
#include "bare_entry.h"

#include <stdexcept>
#include <string>

#include "host/error_code.h"

namespace mzb::bench {

BareEntry::BareEntry(const refhost::CallRequest& request, std::uint16_t controlWord) {
    frame_.target = request.target;
    frame_.eax = request.eax;
    frame_.edx = request.edx;
    frame_.ecx = request.ecx;
    frame_.ebx = refhost::kSentinelEbx;
    frame_.esi = refhost::kSentinelEsi;
    frame_.edi = refhost::kSentinelEdi;
    frame_.ebp = refhost::kSentinelEbp;
    // Only the first stack argument is taken over: a request with three still gives a count of 1.
    frame_.stackArgCount = request.stackArgs.empty() ? 0 : 1;
    frame_.stackArgs[0] = request.stackArgs.empty() ? 0 : request.stackArgs.front();
    frame_.espAtCall = 0;
    frame_.controlWord = controlWord;
    frame_.caught = &caught_;
}

void BareEntry::Fail() const {
    if (caught_.code == host::kErrorExceptionCode) {
        // The message is taken by its length and need not end in a null.
        throw std::runtime_error("the module raised its error: " + std::string(caught_.message, caught_.messageLength));
    }
    throw std::runtime_error("the call raised: " + refhost::DescribeException(caught_));
}

}  // namespace mzb::bench
