#include "step/quiet_step.h"

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#include "base/extended.h"
#include "base/layout.h"

namespace mzb::step {

namespace {

// The 10 bytes of a host value as two words and the sign and exponent.
struct Bits {
    std::uint32_t low = 0, high = 0, top = 0;
};

Bits BitsOf(const unsigned char* bytes) {
    Bits bits;
    std::uint16_t top = 0;
    std::memcpy(&bits.low, bytes, 4);
    std::memcpy(&bits.high, bytes + 4, 4);
    std::memcpy(&top, bytes + 8, 2);
    bits.top = top;
    return bits;
}

// 3.0, where both counters rest.
constexpr Bits kResting{0, 0xC0000000u, 0x4000};
constexpr unsigned char kRestingBytes[kExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40};
// 5.0, the high level, as the host's arrays hold it.
constexpr unsigned char kHighLevel[kExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40};

// Zero when the two are the same bytes.
std::uint32_t Difference(const Bits& a, const Bits& b) {
    return (a.low ^ b.low) | (a.high ^ b.high) | (a.top ^ b.top);
}

// Not zero for a denormal (exponent 0, not 0 itself): its compare on the
// x87 unit raises the denormal flag, which only the general step raises.
std::uint32_t Denormal(const Bits& a) {
    return static_cast<std::uint32_t>((a.top & 0x7FFF) == 0) & static_cast<std::uint32_t>((a.low | a.high) != 0);
}

bool IsDenormal(const unsigned char* bytes) { return Denormal(BitsOf(bytes)) != 0; }

// Zero when the input holds what its previous value holds, so that no edge
// can be seen on it, and its compares raise nothing.
std::uint32_t Moved(const InstanceCall& call, int input, int previous) {
    const Bits value = BitsOf(call.inputs.Bits(input));
    return Difference(value, BitsOf(call.user.Bits(previous))) | Denormal(value);
}

// Whether the counters rest and no input has moved, in integers.
bool UnmovedInWords(const InstanceCall& call) {
    const std::uint32_t moved =
        Difference(BitsOf(call.user.Bits(layout::kStartupCount)), kResting) |
        Difference(BitsOf(call.user.Bits(layout::kReadyCount)), kResting) |
        Moved(call, layout::kClockIn, layout::kPrevClock) | Moved(call, layout::kResetIn, layout::kPrevReset) |
        Moved(call, layout::kAddSubIn, layout::kPrevAddSub);
    return moved == 0;
}

// The 10 bytes of a value in the low bytes of an SSE2 register, read as
// they lie (no byte beyond them).
__attribute__((target("sse2"))) __m128i Load10(const unsigned char* bytes) {
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    return _mm_insert_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), top, 4);
}

__attribute__((target("sse2"))) __m128i Same(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }

__attribute__((target("sse2"))) __m128i SameAsBefore(const InstanceCall& call, int input, int previous) {
    return Same(Load10(call.inputs.Bits(input)), Load10(call.user.Bits(previous)));
}

// The same test, compared 10 bytes at a time.
__attribute__((target("sse2"))) bool UnmovedInWideCompares(const InstanceCall& call) {
    const __m128i resting = Load10(kRestingBytes);
    const __m128i same = _mm_and_si128(
        _mm_and_si128(Same(Load10(call.user.Bits(layout::kStartupCount)), resting),
                      Same(Load10(call.user.Bits(layout::kReadyCount)), resting)),
        _mm_and_si128(_mm_and_si128(SameAsBefore(call, layout::kClockIn, layout::kPrevClock),
                                    SameAsBefore(call, layout::kResetIn, layout::kPrevReset)),
                      SameAsBefore(call, layout::kAddSubIn, layout::kPrevAddSub)));
    constexpr int kAllTen = (1 << kExtendedSize) - 1;
    return (_mm_movemask_epi8(same) & kAllTen) == kAllTen && !IsDenormal(call.inputs.Bits(layout::kClockIn)) &&
           !IsDenormal(call.inputs.Bits(layout::kResetIn)) && !IsDenormal(call.inputs.Bits(layout::kAddSubIn));
}

// The instance's display texts when, its counters resting and its inputs
// unmoved, its position and number are whole and it has its entry.
DisplayTexts* AtRest(const InstanceCall& call, InstanceTable& table, bool unmoved) {
    std::int32_t position = 0, instance = 0;
    if (!unmoved || !mzb::detail::SmallWhole(call.user.Bits(layout::kPosition), position) ||
        !mzb::detail::SmallWhole(call.user.Bits(layout::kInstanceNo), instance)) {
        return nullptr;
    }
    return table.Find(instance);
}

}  // namespace

namespace detail {

// The two ways differ in the copy of the texts alone. Each is one function
// with everything inlined, so that it makes no call and needs no aligned
// stack of its own.
__attribute__((target("sse2"), flatten)) bool QuietStepInWideMoves(const InstanceCall& call,
                                                                    InstanceTable& table) noexcept {
    DisplayTexts* const texts = AtRest(call, table, UnmovedInWideCompares(call));
    if (texts == nullptr) return false;
    call.outputs.SetBits(layout::kReadyOut, kHighLevel);
    for (int n = 1; n <= DisplayTexts::kLineCount; ++n) {
        call.slots.WriteWide(layout::kFirstLineOut + n - 1, texts->Text(n));
    }
    return true;
}

__attribute__((flatten)) bool QuietStepInWords(const InstanceCall& call, InstanceTable& table) noexcept {
    DisplayTexts* const texts = AtRest(call, table, UnmovedInWords(call));
    if (texts == nullptr) return false;
    call.outputs.SetBits(layout::kReadyOut, kHighLevel);
    for (int n = 1; n <= DisplayTexts::kLineCount; ++n) call.slots.Write(layout::kFirstLineOut + n - 1, texts->Text(n));
    return true;
}

}  // namespace detail

}  // namespace mzb::step
