/*
 * Holds the memory one instance shares with a module and finds out what a call changed in it.
 * Inputs are stored first and reach the shared arrays and text buffers only when PrepareSimStart
 * or PrepareStep copies them, so they survive whatever the module does to its copy. Around a call
 * the order is prepare, build the slot table, take the snapshot, call, then CheckAfterCall, which
 * compares bytes with the snapshot and looks at the guards behind each buffer. Host writes between
 * snapshot and check would be reported as the module's.
 */
#include "host_instance.h"

#include <algorithm>
#include <cstring>

namespace mzb::refhost {

namespace {

constexpr std::size_t kEntrySize = 10;
constexpr std::size_t kArrayBytes = kEntrySize * HostInstance::kEntryCount;
constexpr ArrayKind kArrays[] = {ArrayKind::Inputs, ArrayKind::Outputs, ArrayKind::User};

int ArrayIndex(ArrayKind array) { return static_cast<int>(array); }

// Slots 0 to 4 and slot 7 start with 256 bytes; the other slots get 16.
bool IsTextSlot(int slot) { return slot < HostInstance::kTextOutputCount || slot == HostInstance::kPathSlot; }

std::size_t BufferSizeFor(int slot) {
    return IsTextSlot(slot) ? HostInstance::kTextBufferSize : HostInstance::kSpareBufferSize;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Null means that no entry of the array may change; inputs get it even with a permit.
const std::vector<int>* PermittedEntries(const WritePermit* permit, ArrayKind array) {
    if (permit == nullptr) return nullptr;
    if (array == ArrayKind::Outputs) return &permit->outputs;
    if (array == ArrayKind::User) return &permit->user;
    return nullptr;
}

std::string GuardProblem(std::size_t damage, const std::string& what) {
    return "wrote " + std::to_string(damage) + " byte(s) past the end of " + what;
}

}  // namespace

const char* ArrayName(ArrayKind array) {
    switch (array) {
    case ArrayKind::Inputs: return "input";
    case ArrayKind::Outputs: return "output";
    case ArrayKind::User: return "user block";
    }
    return "?";
}

HostInstance::HostInstance(std::string id, const RawExtended& number)
    : id_(std::move(id)),
      number_(number),
      arrays_{GuardedBuffer(kArrayBytes), GuardedBuffer(kArrayBytes), GuardedBuffer(kArrayBytes)},
      slotTable_(sizeof(char*) * kSlotCount) {
    slotBuffers_.reserve(kSlotCount);
    for (int slot = 0; slot < kSlotCount; ++slot) slotBuffers_.emplace_back(BufferSizeFor(slot));
}

// The pin indexes the stored values directly and must lie between 0 and 100. Apart from the path
// slot, a text may have 255 bytes at most, since the 256th is needed for the zero.
void HostInstance::SetInput(const InputAssignment& input) {
    if (!input.isText) {
        inputValues_[input.pin] = input.number;
        return;
    }
    if (input.pin != kPathSlot && input.text.size() >= kTextBufferSize) {
        throw ScenarioError("the text for input " + std::to_string(input.pin) + " has " +
                            std::to_string(input.text.size()) + " bytes; its slot's buffer holds 255 and a zero");
    }
    inputTexts_[input.pin] = input.text;
    // The path buffer grows on demand and does not shrink again: a text of 256 bytes does not fit
    // into 256 with its zero, so the new buffer has 257. The slot table holds the old address
    // until SlotTable is called again.
    if (input.pin == kPathSlot && input.text.size() >= slotBuffers_[kPathSlot].size()) {
        slotBuffers_[kPathSlot] = GuardedBuffer(input.text.size() + 1);
    }
}

void HostInstance::SetEntry(ArrayKind array, int index, const RawExtended& value) {
    // Also stored as the scenario's value, or the next prepare would overwrite the entry with the
    // earlier one.
    if (array == ArrayKind::Inputs) inputValues_[index] = value;
    std::memcpy(ArrayBuffer(array).data() + kEntrySize * index, value.bytes.data(), kEntrySize);
}

RawExtended HostInstance::Entry(ArrayKind array, int index) const {
    RawExtended value;
    std::memcpy(value.bytes.data(), ArrayBuffer(array).data() + kEntrySize * index, kEntrySize);
    return value;
}

void HostInstance::SetSlotNull(int slot, bool null) { nullSlots_[slot] = null; }

void HostInstance::PrepareSimStart() {
    for (int i = 0; i < kEntryCount; ++i) SetEntry(ArrayKind::Inputs, i, inputValues_[i]);
    SetEntry(ArrayKind::User, kInstanceNoEntry, number_);
}

void HostInstance::PrepareStep() {
    for (int i = 0; i < kEntryCount; ++i) SetEntry(ArrayKind::Inputs, i, inputValues_[i]);
    WriteText(kEntryTextSlot, inputTexts_[kEntryTextSlot]);
    WriteText(kStampMaskSlot, inputTexts_[kStampMaskSlot]);
    WriteText(kPathSlot, inputTexts_[kPathSlot]);
}

// Does not check the length; it relies on SetInput having refused or made room for the text.
void HostInstance::WriteText(int slot, const std::string& text) {
    GuardedBuffer& buffer = slotBuffers_[slot];
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer.data()[text.size()] = 0;
}

void* HostInstance::ArrayAddress(ArrayKind array) { return ArrayBuffer(array).data(); }

// Call it before TakeSnapshot: a pointer that changes here, after SetSlotNull or a grown path
// buffer, would otherwise be taken for a change by the module.
char* const* HostInstance::SlotTable() {
    auto** table = reinterpret_cast<char**>(slotTable_.data());
    for (int slot = 0; slot < kSlotCount; ++slot) {
        table[slot] = nullSlots_[slot] ? nullptr : reinterpret_cast<char*>(slotBuffers_[slot].data());
    }
    return table;
}

std::optional<std::string> HostInstance::SlotText(int slot) const {
    if (nullSlots_[slot]) return std::nullopt;
    const GuardedBuffer& buffer = slotBuffers_[slot];
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    // The length is bounded by the buffer, so a text whose zero the module overwrote ends at the
    // buffer's last byte.
    return std::string(begin, strnlen(begin, buffer.size()));
}

HostInstance::Snapshot HostInstance::TakeSnapshot() const {
    Snapshot snapshot;
    for (ArrayKind array : kArrays) snapshot.arrays[ArrayIndex(array)] = ArrayBuffer(array).Contents();
    for (const GuardedBuffer& buffer : slotBuffers_) snapshot.slotBuffers.push_back(buffer.Contents());
    snapshot.slotTable = slotTable_.Contents();
    return snapshot;
}

std::vector<std::string> HostInstance::CheckAfterCall(const Snapshot& before, const WritePermit* permit) {
    std::vector<std::string> problems;
    for (ArrayKind array : kArrays) {
        GuardedBuffer& buffer = ArrayBuffer(array);
        const std::vector<std::uint8_t>& old = before.arrays[ArrayIndex(array)];
        const std::vector<int>* permitted = PermittedEntries(permit, array);
        for (int i = 0; i < kEntryCount; ++i) {
            // Bytes are compared, not numbers, so another encoding of the same value counts as a
            // write, while writing back identical bytes goes unnoticed.
            if (std::memcmp(buffer.data() + kEntrySize * i, old.data() + kEntrySize * i, kEntrySize) == 0) continue;
            if (permitted != nullptr && Contains(*permitted, i)) continue;
            problems.push_back("wrote " + std::string(ArrayName(array)) + " entry " + std::to_string(i));
        }
        if (const auto damage = buffer.GuardDamage()) {
            problems.push_back(GuardProblem(*damage, "the " + std::string(ArrayName(array)) + " array (101 entries)"));
            // Restored at once, so that the damage is reported for this call and not again after
            // the next one.
            buffer.RestoreGuard();
        }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GuardedBuffer& buffer = slotBuffers_[slot];
        const std::vector<std::uint8_t>& old = before.slotBuffers[slot];
        const bool permitted = permit != nullptr && permit->textOutputs && slot < kTextOutputCount;
        // Contents are compared only at equal size, as memcmp over the old length needs a buffer
        // at least that long.
        if (!permitted && old.size() == buffer.size() && std::memcmp(old.data(), buffer.data(), old.size()) != 0) {
            problems.push_back("wrote into the buffer of slot " + std::to_string(slot));
        }
        if (const auto damage = buffer.GuardDamage()) {
            problems.push_back(GuardProblem(*damage, "the buffer of slot " + std::to_string(slot) + " (" +
                                                         std::to_string(buffer.size()) + " bytes)"));
            buffer.RestoreGuard();
        }
    }
    constexpr std::size_t kPointerSize = sizeof(char*);
    // Compared pointer by pointer to name the slot. The table is not repaired here; the next
    // SlotTable call rebuilds it.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t at = kPointerSize * static_cast<std::size_t>(slot);
        if (std::memcmp(slotTable_.data() + at, before.slotTable.data() + at, kPointerSize) != 0) {
            problems.push_back("changed the pointer of slot " + std::to_string(slot));
        }
    }
    if (const auto damage = slotTable_.GuardDamage()) {
        problems.push_back(GuardProblem(*damage, "the slot table (101 pointers)"));
        slotTable_.RestoreGuard();
    }
    return problems;
}

GuardedBuffer& HostInstance::ArrayBuffer(ArrayKind array) { return arrays_[ArrayIndex(array)]; }
const GuardedBuffer& HostInstance::ArrayBuffer(ArrayKind array) const { return arrays_[ArrayIndex(array)]; }

}  // namespace mzb::refhost
