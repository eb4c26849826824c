#pragma once

#include <cstddef>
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
    void Write(int index, std::string_view text) const;

private:
    char* const* slots_;
};

}  // namespace mzb
