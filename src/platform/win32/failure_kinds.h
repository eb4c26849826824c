#pragma once

#include <cstdint>

#include "platform/status.h"

namespace mzb::platform {

// What a system error code means to the portable code: a sharing or lock
// violation and a cut refused for a mapped view pass by themselves (another
// program holds the file, a range of it, or a view of it), the others are
// final. Access denied is told apart further where the path is known.
FailureKind KindOfError(std::uint32_t error);

}  // namespace mzb::platform
