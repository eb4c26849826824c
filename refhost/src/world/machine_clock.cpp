#include "refhost/src/world/machine_clock.h"

#include <windows.h>

namespace mzb::refhost {

std::int64_t MachineMicroseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    // In two parts, so that the product cannot overflow.
    return count.QuadPart / frequency.QuadPart * 1000000 +
           count.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

}  // namespace mzb::refhost
