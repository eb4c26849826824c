#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace mzb {

// The host-owned table of 101 pointers to zero-terminated 8-bit texts.
class TextSlots {
public:
    static constexpr int kSlotCount = 101;
    // Bytes the module writes at most into an output buffer, terminating zero
    // included. The host does not tell the size of its buffers; this is the
    // capacity it must give each of slots 0 to 4.
    static constexpr std::size_t kOutputCapacity = 256;

    explicit TextSlots(char* const* slots) : slots_(slots) {}

    // The text of a slot; a null pointer reads as the empty text.
    std::string_view Read(int index) const;
    // Copies the text and a terminating zero into the slot's buffer, cut to
    // its first kOutputCapacity - 1 bytes. Range error for an index outside
    // the table; a slot without a buffer is left alone.
    void Write(int index, std::string_view text) const {
        if (index < 0 || index >= kSlotCount) ThrowRangeError();
        char* buffer = slots_[index];
        if (buffer == nullptr) return;
        const std::size_t length = text.size() < kOutputCapacity - 1 ? text.size() : kOutputCapacity - 1;
        CopyBytes(buffer, text.data(), length);
        buffer[length] = '\0';
    }

    // The same for a text of a std::string, copied with the zero behind it
    // in 16-byte moves: only where the processor has SSE2 (HasSse2()).
    __attribute__((target("sse2"))) void WriteWide(int index, const std::string& text) const {
        if (index < 0 || index >= kSlotCount) ThrowRangeError();
        char* buffer = slots_[index];
        if (buffer == nullptr) return;
        if (__builtin_expect(text.size() < kOutputCapacity, 1)) return CopyWide(buffer, text.c_str(), text.size() + 1);
        CopyWide(buffer, text.data(), kOutputCapacity - 1);
        buffer[kOutputCapacity - 1] = '\0';
    }

private:
    [[noreturn]] static void ThrowRangeError();

    // As CopyBytes, in 16 and 8-byte moves of the SSE2 registers; n is 1 at
    // least. The first two moves come before the loop: a display text is
    // rarely longer than 48 bytes.
    __attribute__((target("sse2"))) static void CopyWide(char* to, const char* from, std::size_t n) {
        if (n >= 16) {
            Move16(to, from);
            if (n > 32) {
                Move16(to + 16, from + 16);
                for (std::size_t i = 32; i + 16 < n; i += 16) Move16(to + i, from + i);
            }
            Move16(to + n - 16, from + n - 16);
        } else if (n >= 8) {
            Move8(to, from);
            Move8(to + n - 8, from + n - 8);
        } else {
            CopyBytes(to, from, n);
        }
    }
    __attribute__((target("sse2"))) static void Move16(char* to, const char* from) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    }
    __attribute__((target("sse2"))) static void Move8(char* to, const char* from) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)));
    }

    // Copies n bytes in whole words, the last word overlapping the one
    // before it. Inline on purpose: a display text is short, and both the
    // compiler's own expansion of a memcpy of bounded size (rep movs) and a
    // call into the C runtime cost several times the copy itself.
    static void CopyBytes(char* to, const char* from, std::size_t n) {
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) CopyWord<std::uint64_t>(to + i, from + i);
            CopyWord<std::uint64_t>(to + n - 8, from + n - 8);
        } else if (n >= 4) {
            CopyWord<std::uint32_t>(to, from);
            CopyWord<std::uint32_t>(to + n - 4, from + n - 4);
        } else if (n >= 2) {
            CopyWord<std::uint16_t>(to, from);
            CopyWord<std::uint16_t>(to + n - 2, from + n - 2);
        } else if (n == 1) {
            *to = *from;
        }
    }

    template <typename Word>
    static void CopyWord(char* to, const char* from) {
        Word word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
    }

    char* const* slots_;
};

}  // namespace mzb
