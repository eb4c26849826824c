#pragma once

#include <cstdint>

#include "base/component_facts.h"

namespace mzb::host {

constexpr std::uint8_t kInputCount = static_cast<std::uint8_t>(facts::kInputs.size());
constexpr std::uint8_t kOutputCount = static_cast<std::uint8_t>(facts::kOutputCount);

// A pin name goes into the caller's 256-byte buffer as a length byte and the
// characters, with no terminating zero; the bytes behind it are not touched.

// Channels beyond the inputs write nothing.
void WriteInputName(std::uint8_t channel, unsigned char* buffer);
// Channels other than the number outputs are named "$LN" and the channel number.
void WriteOutputName(std::uint8_t channel, unsigned char* buffer);

}  // namespace mzb::host
