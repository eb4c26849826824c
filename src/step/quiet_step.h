#pragma once

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/component_facts.h"
#include "base/cpu.h"
#include "base/extended.h"
#include "base/levels.h"
#include "step/counters.h"
#include "step/instance_call.h"
#include "step/instance_table.h"

// The step of an instance at rest, which does nothing but drive FileReadOK
// high and copy the five display texts into their slots: the start-up and
// the steps after an operation are past (both counters rest), no trigger,
// reset or clock input has moved since the last step (each holds the bytes
// of its previous value, and none is a denormal, whose compare would raise
// a flag), the instance has its entry, and the position is a whole number
// that the window's end cannot take out of range. Then every output, slot,
// user entry, flag and x87 state is as the general step leaves it; the
// test and the writes are in integers, and the x87 unit is not touched at
// all. A way answers false, having done nothing, for an instance that is
// not at rest: the general step then does all, errors included.
//
// Two ways, which differ in their compares and copies alone: in the 16-byte
// registers of SSE2, and in plain words for a processor without them. Each
// is inline with everything it calls, so that the entry point of a step
// takes it in its own frame, without a call on the way to the copy.
namespace mzb::step {

// Whether this processor takes the wide way: wherever it has SSE2.
inline bool TakesWideMoves() noexcept { return HasSse2(); }

namespace quiet {

// The 10 bytes of a host value as two words and the sign and exponent.
struct Bits {
    std::uint32_t low = 0, high = 0, top = 0;
};

inline Bits BitsOf(const unsigned char* bytes) {
    Bits bits;
    std::uint16_t top = 0;
    std::memcpy(&bits.low, bytes, 4);
    std::memcpy(&bits.high, bytes + 4, 4);
    std::memcpy(&top, bytes + 8, 2);
    bits.top = top;
    return bits;
}

// Where the two counters rest, and the high level, as the host's arrays hold them.
constexpr ExtendedBytes kStartupDoneBytes = EncodeExtended(kStartupDone);
constexpr ExtendedBytes kReadyStepsBytes = EncodeExtended(kReadySteps);
constexpr ExtendedBytes kHighBytes = EncodeExtended(kHigh);

// Zero when the two are the same bytes.
inline std::uint32_t Difference(const Bits& a, const Bits& b) {
    return (a.low ^ b.low) | (a.high ^ b.high) | (a.top ^ b.top);
}

// Not zero for a denormal (exponent 0, not 0 itself): its compare on the
// x87 unit raises the denormal flag, which only the general step raises.
inline std::uint32_t Denormal(const Bits& a) {
    return static_cast<std::uint32_t>((a.top & 0x7FFF) == 0) & static_cast<std::uint32_t>((a.low | a.high) != 0);
}

// The same, branching on the exponent first: most inputs rest at 0 or at
// a level.
inline bool IsDenormal(const unsigned char* bytes) {
    if ((bytes[9] & 0x7F) != 0 || bytes[8] != 0) return false;
    const Bits bits = BitsOf(bytes);
    return (bits.low | bits.high) != 0;
}

// Zero when the input holds what its previous value holds, so that no edge
// can be seen on it, and its compares raise nothing.
inline std::uint32_t Moved(const InstanceCall& call, int input, int previous) {
    const Bits value = BitsOf(call.inputs.Bits(input));
    return Difference(value, BitsOf(call.user.Bits(previous))) | Denormal(value);
}

// Whether the counters rest and no input has moved, in integers.
inline bool UnmovedInWords(const InstanceCall& call) {
    const std::uint32_t moved =
        Difference(BitsOf(call.user.Bits(facts::kStartupCount.index)), BitsOf(kStartupDoneBytes.data())) |
        Difference(BitsOf(call.user.Bits(facts::kReadyCount.index)), BitsOf(kReadyStepsBytes.data())) |
        Moved(call, facts::kClock.channel, facts::kPrevClock.index) |
        Moved(call, facts::kReset.channel, facts::kPrevReset.index) |
        Moved(call, facts::kAddSub.channel, facts::kPrevAddSub.index);
    return moved == 0;
}

// The same test in SSE2 compares of 16 bytes, over runs of entries that
// lie next to each other in the host's arrays.
static_assert(facts::kReadyCount.index == facts::kStartupCount.index + 1 &&
                  facts::kPrevReset.index == facts::kPrevAddSub.index + 1 &&
                  facts::kReset.channel == facts::kAddSub.channel + 1 && facts::kPrevClock.index >= 1 &&
                  facts::kClock.channel >= 1,
              "the runs compared at once");

__attribute__((target("sse2"))) inline __m128i Load16(const unsigned char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// All ones where the two runs of two entries (20 bytes) are alike.
__attribute__((target("sse2"))) inline __m128i SameTwo(const unsigned char* a, const unsigned char* b) {
    constexpr std::size_t kLast = 2 * kExtendedSize - 16;
    return _mm_and_si128(_mm_cmpeq_epi8(Load16(a), Load16(b)), _mm_cmpeq_epi8(Load16(a + kLast), Load16(b + kLast)));
}

// The same for one entry, read with the 6 bytes of the entry before it,
// which count as alike.
__attribute__((target("sse2"))) inline __m128i SameOne(const unsigned char* a, const unsigned char* b) {
    constexpr std::size_t kBefore = 16 - kExtendedSize;
    const __m128i before = _mm_set_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1);
    return _mm_or_si128(_mm_cmpeq_epi8(Load16(a - kBefore), Load16(b - kBefore)), before);
}

// Both counters at rest, as the two entries side by side hold them.
constexpr std::array<unsigned char, 2 * kExtendedSize> Concatenated(const ExtendedBytes& a, const ExtendedBytes& b) {
    std::array<unsigned char, 2 * kExtendedSize> both{};
    for (std::size_t i = 0; i < kExtendedSize; ++i) {
        both[i] = a[i];
        both[kExtendedSize + i] = b[i];
    }
    return both;
}
constexpr std::array<unsigned char, 2 * kExtendedSize> kCountersResting =
    Concatenated(kStartupDoneBytes, kReadyStepsBytes);

__attribute__((target("sse2"))) inline bool UnmovedInWideCompares(const InstanceCall& call) {
    const __m128i same = _mm_and_si128(
        _mm_and_si128(SameTwo(call.user.Bits(facts::kStartupCount.index), kCountersResting.data()),
                      SameTwo(call.user.Bits(facts::kPrevAddSub.index), call.inputs.Bits(facts::kAddSub.channel))),
        SameOne(call.user.Bits(facts::kPrevClock.index), call.inputs.Bits(facts::kClock.channel)));
    return _mm_movemask_epi8(same) == 0xFFFF && !IsDenormal(call.inputs.Bits(facts::kClock.channel)) &&
           !IsDenormal(call.inputs.Bits(facts::kReset.channel)) &&
           !IsDenormal(call.inputs.Bits(facts::kAddSub.channel));
}

// The instance's display texts when, its counters resting and its inputs
// unmoved, its position and number are whole and it has its entry.
inline const DisplayTexts* AtRest(const InstanceCall& call, const InstanceTable& table, bool unmoved) {
    std::int32_t position = 0, instance = 0;
    if (!unmoved || !mzb::detail::SmallWhole(call.user.Bits(facts::kPosition.index), position) ||
        !mzb::detail::SmallWhole(call.user.Bits(facts::kInstanceNo.index), instance)) {
        return nullptr;
    }
    return table.Find(instance);
}

}  // namespace quiet

__attribute__((target("sse2"), flatten)) inline bool QuietStepInWideMoves(const InstanceCall& call,
                                                                          const InstanceTable& table) noexcept {
    const DisplayTexts* const texts = quiet::AtRest(call, table, quiet::UnmovedInWideCompares(call));
    if (texts == nullptr) return false;
    call.outputs.SetBits(facts::kReady.channel, quiet::kHighBytes.data());
    const TextSlots slots = call.slots;  // held apart from the bytes written
#pragma GCC unroll 5
    for (int n = 1; n <= DisplayTexts::kLineCount; ++n) {
        slots.WriteWide(facts::kFirstTextOutput + n - 1, texts->Text(n));
    }
    return true;
}

__attribute__((flatten)) inline bool QuietStepInWords(const InstanceCall& call, const InstanceTable& table) noexcept {
    const DisplayTexts* const texts = quiet::AtRest(call, table, quiet::UnmovedInWords(call));
    if (texts == nullptr) return false;
    call.outputs.SetBits(facts::kReady.channel, quiet::kHighBytes.data());
    const TextSlots slots = call.slots;
#pragma GCC unroll 5
    for (int n = 1; n <= DisplayTexts::kLineCount; ++n) slots.Write(facts::kFirstTextOutput + n - 1, texts->Text(n));
    return true;
}

}  // namespace mzb::step
