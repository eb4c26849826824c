#pragma once

namespace mzb {

// Whether the processor has SSE2, whose 16-byte registers move and compare
// bytes without touching the x87 unit: always on x86-64; the 32-bit build,
// which may run on any i686, asks the processor once.
#ifdef __SSE2__
inline bool HasSse2() { return true; }
#else
bool AskForSse2();
inline bool HasSse2() {
    static const bool present = AskForSse2();
    return present;
}
#endif

}  // namespace mzb
