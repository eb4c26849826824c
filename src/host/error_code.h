#pragma once

#include <cstdint>

namespace mzb::host {

// Code of the structured exception that carries an error to the host: a
// customer code (bit 29 set), "MZB" in its low bytes. Its one parameter points
// to the zero-terminated message.
constexpr std::uint32_t kErrorExceptionCode = 0xE04D5A42;

}  // namespace mzb::host
