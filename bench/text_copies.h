#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The floor of a quiet step: the five display texts copied into the five
// slot buffers, each with its terminating zero, in the plain ways a host
// programmer would write it; the benches take the cheapest of them. The
// lengths are read when copying, as the module reads them.
namespace mzb::bench {

inline void CopyWithMemcpy(char* to, const char* from, std::size_t n) { std::memcpy(to, from, n); }

template <typename Word>
void MoveWord(char* to, const char* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    std::memcpy(to, &word, sizeof word);
}

// Whole words of 8 bytes, the last one overlapping the one before it.
inline void CopyInWords(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) MoveWord<std::uint64_t>(to + i, from + i);
        MoveWord<std::uint64_t>(to + n - 8, from + n - 8);
    } else if (n >= 4) {
        MoveWord<std::uint32_t>(to, from);
        MoveWord<std::uint32_t>(to + n - 4, from + n - 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

__attribute__((target("sse2"))) inline void Move16(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

// The same in the 16-byte registers of SSE2, the first two moves before
// the loop, since the texts are short.
__attribute__((target("sse2"))) inline void CopyInSse2(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        Move16(to, from);
        if (n > 32) {
            Move16(to + 16, from + 16);
            for (std::size_t i = 32; i + 16 < n; i += 16) Move16(to + i, from + i);
        }
        Move16(to + n - 16, from + n - 16);
    } else {
        CopyInWords(to, from, n);
    }
}

constexpr int kTexts = 5;

// The five texts into the five buffers, as one quiet step copies them.
template <void (*Copy)(char*, const char*, std::size_t)>
void CopyTexts(char* const* slots, const std::vector<std::string>& texts) {
    for (int i = 0; i < kTexts; ++i) {
        const std::string& text = texts[static_cast<std::size_t>(i)];
        Copy(slots[i], text.c_str(), text.size() + 1);
    }
    __asm__ volatile("" : : : "memory");
}

// The same in SSE2 moves, in one function of the target so that the moves
// are inline (the 32-bit build targets processors without SSE2).
__attribute__((target("sse2"))) inline void CopyTextsInSse2(char* const* slots, const std::vector<std::string>& texts) {
    for (int i = 0; i < kTexts; ++i) {
        const std::string& text = texts[static_cast<std::size_t>(i)];
        CopyInSse2(slots[i], text.c_str(), text.size() + 1);
    }
    __asm__ volatile("" : : : "memory");
}

}  // namespace mzb::bench
