#pragma once

namespace mzb {

// Whether the processor has SSE2, whose 16-byte registers move and compare
// bytes without touching the x87 unit: always on x86-64. The 32-bit build,
// which may run on any i686, asks the processor once, when the program or
// the module is loaded; code that runs before that finds no SSE2 and takes
// the plain way.
#ifdef __SSE2__
constexpr bool HasSse2() { return true; }
#else
extern const bool kProcessorHasSse2;
inline bool HasSse2() { return kProcessorHasSse2; }
#endif

// Whether the processor and the system have AVX2, whose 32-byte registers
// scan twice the bytes of SSE2 at a time. Asked once at load, as SSE2 is.
extern const bool kProcessorHasAvx2;
inline bool HasAvx2() { return kProcessorHasAvx2; }

}  // namespace mzb
