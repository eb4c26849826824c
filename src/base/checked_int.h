#pragma once

#include <cstdint>

#include "base/messages.h"

namespace mzb {

// Arithmetic on counts and indexes: an integer overflow error instead of wrapping.
inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw messages::IntegerOverflow();
    return sum;
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) throw messages::IntegerOverflow();
    return difference;
}

}  // namespace mzb
