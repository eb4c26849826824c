#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mzb::bench {

// One placed instance as a host keeps it: the input, output and user block
// arrays of 101 80-bit values at a 10-byte stride, and the table of 101 text
// slots, with 256-byte buffers behind slots 0 to 4 (the text outputs, which
// double as the "$E1" and "$WtDtZtPos" inputs), a buffer for the path in
// slot 7 and an empty text behind every other slot.
class HostInstance {
public:
    static constexpr int kEntryCount = 101;
    static constexpr int kSlotCount = 101;
    static constexpr int kTextOutputCount = 5;
    static constexpr std::size_t kTextBufferSize = 256;
    static constexpr std::size_t kPathBufferSize = 1024;

    // Inputs, outputs and user block entries the bench drives or reads.
    static constexpr int kEntryTextSlot = 0;
    static constexpr int kStampMaskSlot = 3;
    static constexpr int kAddSubIn = 1;
    static constexpr int kUpDownIn = 5;
    static constexpr int kClockIn = 6;
    static constexpr int kLineCountOut = 5;
    static constexpr int kInstanceNo = 100;

    explicit HostInstance(long double instanceNo);
    HostInstance(const HostInstance&) = delete;  // the slot table points into this object
    HostInstance& operator=(const HostInstance&) = delete;

    std::uint32_t Inputs() { return Address(inputs_.data()); }
    std::uint32_t Outputs() { return Address(outputs_.data()); }
    std::uint32_t User() { return Address(user_.data()); }
    std::uint32_t SlotTable() { return Address(slots_.data()); }
    char* const* Slots() const { return slots_.data(); }

    void SetInput(int index, long double value);
    long double Output(int index) const;
    // Writes a text into the buffer of slot 0 to 4, as a host writes its input texts.
    void SetText(int slot, std::string_view text);
    std::string Text(int slot) const;
    // Throws std::length_error for a path its buffer cannot hold.
    void SetPath(std::string_view path);

private:
    using Values = std::array<unsigned char, kEntryCount * 10>;
    static std::uint32_t Address(const void* p);
    static void Store(Values& values, int index, long double value);

    Values inputs_{};
    Values outputs_{};
    Values user_{};
    std::array<std::array<char, kTextBufferSize>, kTextOutputCount> texts_{};
    std::array<char, kPathBufferSize> path_{};
    std::array<char, 16> empty_{};
    std::array<char*, kSlotCount> slots_{};
};

}  // namespace mzb::bench
