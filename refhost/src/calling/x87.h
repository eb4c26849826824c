#pragma once

#include <cstdint>
#include <string>

#include "refhost/src/reporting/hex_text.h"

// The host's own use of the x87 unit. The host runs its own code under its own
// control word and puts the scenario's word in force only around the module's
// code (a call, a load), so that its printing never traps.
namespace mzb::refhost::x87 {

// All exceptions masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kHostControlWord = 0x037F;
// The word the module's code runs under unless a scenario says otherwise:
// round to nearest, as a host program usually runs.
constexpr std::uint16_t kDefaultModuleControlWord = 0x037F;

inline std::uint16_t ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Clears pending flags first, so that loading the word cannot trap.
inline void SetControlWord(std::uint16_t word) { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word)); }

// Empties the register stack, clears every flag and loads the word: the unit
// as the host needs it after whatever a module left.
inline void Reset(std::uint16_t word) { __asm__ volatile("fninit\n\tfldcw %0" : : "m"(word)); }

// Bit 6 and bits 13 to 15 are reserved: processors read bit 6 back as set
// whatever was loaded, so control words are compared on the other bits.
constexpr std::uint16_t kMeaningfulBits = 0x1F3F;
constexpr std::uint16_t kReservedSetBit = 0x0040;

inline bool SameControl(std::uint16_t a, std::uint16_t b) { return ((a ^ b) & kMeaningfulBits) == 0; }

// "0x1372" for a loaded 0x1332: the word as every processor reads it back.
inline std::string Shown(std::uint16_t word) {
    return Hex16(static_cast<std::uint16_t>((word & kMeaningfulBits) | kReservedSetBit));
}

// The fields of the environment that fnstenv stores in 32-bit protected mode.
struct Environment {
    std::uint16_t controlWord;
    std::uint16_t statusWord;
    std::uint16_t tagWord;
};

inline Environment ReadEnvironment(const std::uint8_t* bytes) {
    auto word = [bytes](int offset) { return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)); };
    return Environment{word(0), word(4), word(8)};
}

constexpr std::uint16_t kStatusErrorSummary = 0x0080;
constexpr std::uint16_t kAllTagsEmpty = 0xFFFF;

}  // namespace mzb::refhost::x87
