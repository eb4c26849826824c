#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/component_facts.h"
#include "hostmodel/guarded_buffer.h"

namespace mzb::hostmodel {

enum class ArrayKind { Inputs, Outputs, User };

// "input", "output" or "user block".
const char* ArrayName(ArrayKind array);

// The name of the output pin at a channel: a number output's own, any other
// channel the text outputs' prefix and its number.
std::string OutputPinName(int channel);

// One 80-bit value as the bytes it occupies in an array.
using EntryBytes = std::array<std::uint8_t, facts::kValueSize>;
EntryBytes EntryOf(long double value);
long double ValueOf(const EntryBytes& entry);

// What a call into the module gets: the three arrays and the slot table.
struct CallPointers {
    void* inputs = nullptr;
    void* outputs = nullptr;
    void* user = nullptr;
    char* const* slots = nullptr;
};

// One placed instance's memory as a host keeps it: the input, output and
// user block arrays of 80-bit values, the table of text slots and the
// buffers behind them, each followed by guard bytes. Slots 0 to 4 point to
// buffers of 256 bytes, slot 7 to the path buffer (256 bytes, larger for a
// longer path), every other slot to a small buffer holding an empty text;
// any slot can be made null. Moving it keeps every address a call was given.
class HostMemory {
public:
    static constexpr std::size_t kSpareBufferSize = 16;

    // Everything the module could change, taken before a call.
    struct Snapshot {
        std::array<std::vector<std::uint8_t>, 3> arrays;
        std::vector<std::vector<std::uint8_t>> slotBuffers;
        std::vector<std::uint8_t> slotTable;
    };

    HostMemory();
    HostMemory(const HostMemory&) = delete;  // the slot table points into it
    HostMemory& operator=(const HostMemory&) = delete;
    HostMemory(HostMemory&&) = default;
    HostMemory& operator=(HostMemory&&) = default;

    EntryBytes Entry(ArrayKind array, int index) const;
    void SetEntry(ArrayKind array, int index, const EntryBytes& value);
    void* Array(ArrayKind array) { return ArrayBuffer(array).data(); }
    std::vector<std::uint8_t> ArrayBytes(ArrayKind array) const { return ArrayBuffer(array).Contents(); }

    // Whether the slot's buffer takes a text of `length` bytes and its
    // terminating zero; the path slot's buffer grows for any length.
    bool Takes(int slot, std::size_t length) const;
    // The text and its zero into the slot's buffer, as a host writes its
    // input texts; std::length_error unless the slot takes it.
    void WriteText(int slot, std::string_view text);
    // The text in a slot's buffer up to its zero; nothing for a null slot.
    std::optional<std::string> SlotText(int slot) const;
    void SetSlotNull(int slot, bool null);

    // Rebuilds the slot table (a module must never change it) and hands it over.
    char* const* SlotTable();
    CallPointers Pointers();

    Snapshot TakeSnapshot() const;
    // What changed since the snapshot beyond what `writes` allows (null:
    // nothing may change), damaged guards and changed slot pointers, one
    // sentence each. The guards are restored afterwards.
    std::vector<std::string> CheckAfterCall(const Snapshot& before, const facts::CallWrites* writes);
    // Whether no guard behind an array, a slot's buffer or the table was written.
    bool GuardsIntact() const;

private:
    GuardedBuffer& ArrayBuffer(ArrayKind array) { return arrays_[static_cast<std::size_t>(array)]; }
    const GuardedBuffer& ArrayBuffer(ArrayKind array) const { return arrays_[static_cast<std::size_t>(array)]; }

    std::array<GuardedBuffer, 3> arrays_;
    std::vector<GuardedBuffer> slotBuffers_;
    std::array<bool, facts::kSlotCount> nullSlots_{};
    GuardedBuffer slotTable_;
};

}  // namespace mzb::hostmodel
