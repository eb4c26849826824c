#pragma once

#include <cstdint>

#include "platform/status.h"

namespace mzb::platform {

// What a system error code means to the portable code: a sharing or lock
// violation passes by itself (another program holds the file, or a range
// of it), the others are final. Access denied is told apart further where
// the path is known.
FailureKind KindOfError(std::uint32_t error);

}  // namespace mzb::platform
