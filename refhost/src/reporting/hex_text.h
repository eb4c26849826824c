#pragma once

#include <cstdint>
#include <string>

// Words and addresses as the host and the check show them: "0x1372",
// "0xC0000005", every digit written, upper case.
namespace mzb::refhost {

std::string Hex16(std::uint16_t value);
std::string Hex32(std::uint32_t value);

}  // namespace mzb::refhost
