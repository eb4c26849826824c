#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended_value.h"
#include "guarded_buffer.h"
#include "scenario_host.h"

namespace mzb::refhost {

// What an entry point may change in the memory of the instance it is called
// for; nothing of any other instance may change.
struct WritePermit {
    std::vector<int> outputs;
    std::vector<int> user;
    bool textOutputs = false;  // the buffers behind slots 0 to 4
};

// One placed instance as the host keeps it: the input, output and user block
// arrays of 101 80-bit values, the table of 101 text slots with their
// buffers, and the inputs the scenario set, which carry over from step to step.
class HostInstance {
public:
    static constexpr int kEntryCount = 101;
    static constexpr int kSlotCount = 101;
    static constexpr int kTextOutputCount = 5;
    static constexpr int kEntryTextSlot = 0;
    static constexpr int kStampMaskSlot = 3;
    static constexpr int kPathSlot = 7;
    static constexpr int kInstanceNoEntry = 100;
    // Each text output buffer; the module is not told its size.
    static constexpr std::size_t kTextBufferSize = 256;
    // Slots of no text pin point to a small buffer holding an empty text.
    static constexpr std::size_t kSpareBufferSize = 16;

    // Everything the module could change, taken before a call.
    struct Snapshot {
        std::array<std::vector<std::uint8_t>, 3> arrays;
        std::vector<std::vector<std::uint8_t>> slotBuffers;
        std::vector<std::uint8_t> slotTable;
    };

    HostInstance(std::string id, const RawExtended& number);

    const std::string& id() const { return id_; }

    // ScenarioError for a text that its slot's buffer cannot hold.
    void SetInput(const InputAssignment& input);
    void SetEntry(ArrayKind array, int index, const RawExtended& value);
    RawExtended Entry(ArrayKind array, int index) const;
    void SetSlotNull(int slot, bool null);

    // The input values into the input array and the instance number into
    // user entry 100, as a host does before SimStart.
    void PrepareSimStart();
    // The input values into the input array and the input texts into the
    // buffers of slots 0, 3 and 7, as a host does before every step.
    void PrepareStep();

    void* ArrayAddress(ArrayKind array);
    // Rebuilds the table (a module must never change it) and hands it over.
    char* const* SlotTable();

    // The text in a slot's buffer up to its terminating zero; nothing for a null slot.
    std::optional<std::string> SlotText(int slot) const;

    Snapshot TakeSnapshot() const;
    // What changed since the snapshot without the permit (null: nothing may
    // change), damaged guards and a changed slot table, one sentence each.
    // Guards are restored afterwards.
    std::vector<std::string> CheckAfterCall(const Snapshot& before, const WritePermit* permit);

private:
    GuardedBuffer& ArrayBuffer(ArrayKind array);
    const GuardedBuffer& ArrayBuffer(ArrayKind array) const;
    void WriteText(int slot, const std::string& text);

    std::string id_;
    RawExtended number_;
    std::array<RawExtended, kEntryCount> inputValues_{};
    std::array<std::string, kSlotCount> inputTexts_;
    std::array<GuardedBuffer, 3> arrays_;
    std::vector<GuardedBuffer> slotBuffers_;
    std::array<bool, kSlotCount> nullSlots_{};
    GuardedBuffer slotTable_;
};

const char* ArrayName(ArrayKind array);

}  // namespace mzb::refhost
