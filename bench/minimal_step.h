#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "base/extended.h"
#include "base/levels.h"
#include "text_copies.h"

// The floor of a quiet step: the least work it must do, written plainly as
// one function, called the same way as the module's step. Its instance
// table holds each instance's five texts as the module's does. No more
// than the at-rest test of the three edge inputs against the previous
// values the user block keeps of them, FileReadOK driven high, the
// instance looked up by its number, and the five texts copied by their
// used length and zero; the module's further checks (the counters, the
// denormals, the position, a slot without a buffer, the cut at the
// buffer's size) are left out.
namespace mzb::bench {

using WindowTexts = std::array<std::string, kTexts>;

namespace minimal {

inline const unsigned char* Entry(const void* array, int index) {
    return static_cast<const unsigned char*>(array) + kExtendedSize * static_cast<std::size_t>(index);
}

inline bool SameValue(const unsigned char* a, const unsigned char* b) {
    std::uint64_t aLow = 0, bLow = 0;
    std::uint16_t aTop = 0, bTop = 0;
    std::memcpy(&aLow, a, 8);
    std::memcpy(&bLow, b, 8);
    std::memcpy(&aTop, a + 8, 2);
    std::memcpy(&bTop, b + 8, 2);
    return aLow == bLow && aTop == bTop;
}

// A whole number from 0 up to 2^31 from its bytes, its fraction dropped: a
// table index, which the lookup bounds.
inline std::uint32_t IndexOf(const unsigned char* bytes) {
    const int exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    const int scale = exponent - kExponentBias;
    if (scale < 0) return 0;
    if (scale > 31) return ~std::uint32_t{0};
    std::uint32_t high = 0;
    std::memcpy(&high, bytes + 4, 4);
    return high >> (31 - scale);
}

constexpr ExtendedBytes kHighBytes = EncodeExtended(kHigh);

}  // namespace minimal

// In the SSE2 way, the module's way on every processor that has it.
__attribute__((target("sse2"))) inline bool MinimalQuietStep(void* inputs, void* outputs, const void* user,
                                                             char* const* slots,
                                                             const std::vector<WindowTexts>& instances) {
    using minimal::Entry;
    using minimal::SameValue;
    if (!SameValue(Entry(inputs, facts::kClock.channel), Entry(user, facts::kPrevClock.index)) ||
        !SameValue(Entry(inputs, facts::kReset.channel), Entry(user, facts::kPrevReset.index)) ||
        !SameValue(Entry(inputs, facts::kAddSub.channel), Entry(user, facts::kPrevAddSub.index))) {
        return false;
    }
    const std::uint32_t instance = minimal::IndexOf(Entry(user, facts::kInstanceNo.index));
    if (instance >= instances.size()) return false;
    std::memcpy(static_cast<unsigned char*>(outputs) + kExtendedSize * facts::kReady.channel,
                minimal::kHighBytes.data(), kExtendedSize);
    const WindowTexts& texts = instances[instance];
    for (int i = 0; i < kTexts; ++i) {
        const std::string& text = texts[static_cast<std::size_t>(i)];
        CopyInSse2(slots[facts::kFirstTextOutput + i], text.c_str(), text.size() + 1);
    }
    return true;
}

// The texts a host's slots show now, as the table's entry of an instance.
inline WindowTexts TextsInSlots(char* const* slots) {
    WindowTexts texts;
    for (int i = 0; i < kTexts; ++i) texts[static_cast<std::size_t>(i)] = slots[facts::kFirstTextOutput + i];
    return texts;
}

}  // namespace mzb::bench
