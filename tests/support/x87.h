#pragma once

#include <cstdint>

namespace mzb::testing {

inline std::uint16_t ReadControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline std::uint16_t ReadStatusWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstsw %0" : "=m"(word));
    return word;
}

// Sets the x87 control word for a scope; clears pending flags on the way out
// so that the restore itself cannot trap.
class ScopedControlWord {
public:
    explicit ScopedControlWord(std::uint16_t word) : saved_(ReadControlWord()) {
        __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word));
    }
    ~ScopedControlWord() { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }
    ScopedControlWord(const ScopedControlWord&) = delete;
    ScopedControlWord& operator=(const ScopedControlWord&) = delete;

private:
    std::uint16_t saved_;
};

// Invalid operation, zero divide and overflow unmasked.
constexpr std::uint16_t kTrappingControlWord = 0x1332;
// The exception flags of the status word that such a word would trap on.
constexpr std::uint16_t kTrappedFlags = 0x0001 | 0x0004 | 0x0008;

// A control word with the given rounding field (0 nearest, 1 down, 2 up, 3 toward zero).
constexpr std::uint16_t ControlWordWithRounding(std::uint16_t base, unsigned rounding) {
    return static_cast<std::uint16_t>((base & ~0x0C00) | (rounding << 10));
}

}  // namespace mzb::testing
