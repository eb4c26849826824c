#pragma once

#include <cstdint>
#include <string_view>

#include "base/error.h"

// Every message the module can give, in one place.
namespace mzb::messages {

extern const std::string_view kRangeError;
extern const std::string_view kIntegerOverflow;
extern const std::string_view kStreamWriteError;
extern const std::string_view kOutOfMemory;

Error RangeError();
Error IntegerOverflow();
Error StreamWriteError();
Error OutOfMemory();
// A file that cannot be opened for reading: its full path and the system's text for the error.
Error CannotOpen(std::string_view fullPath, std::string_view systemText);
// A file that cannot be created or replaced: its full path and the system's text for the error.
Error CannotCreate(std::string_view fullPath, std::string_view systemText);
// A line asked for at or beyond the end of the lines read.
Error ListIndexBeyondMaximum(std::int32_t index);

}  // namespace mzb::messages
