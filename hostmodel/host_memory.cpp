/*
 * Keeps the memory a host lends to the module and finds out what a call did to it. Number entries
 * go in and out as raw bytes, texts go into slot buffers, and the slot table holds the addresses
 * of those buffers, so whatever replaces a buffer or nulls a slot must rebuild the table. To check
 * a call, take a snapshot, make the call, then pass the snapshot to CheckAfterCall with the writes
 * that are allowed. Nothing may alter the memory between snapshot and check except the call, or
 * that change is reported as the module's.
 */
#include "hostmodel/host_memory.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace mzb::hostmodel {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 80-bit format");

constexpr std::size_t kArrayBytes = facts::kValueSize * facts::kEntryCount;
constexpr std::size_t kTableBytes = sizeof(char*) * facts::kSlotCount;
// The enumerators double as indices into the three arrays here and in a snapshot, so their values
// must stay 0 to 2.
constexpr ArrayKind kArrays[] = {ArrayKind::Inputs, ArrayKind::Outputs, ArrayKind::User};
constexpr int kPathSlot = facts::kFilePath.channel;

bool IsTextOutputSlot(int slot) {
    return slot >= facts::kFirstTextOutput && slot < facts::kFirstTextOutput + facts::kTextOutputCount;
}

bool IsTextSlot(int slot) {
    if (IsTextOutputSlot(slot)) return true;
    for (int read : facts::kTextSlotsRead) {
        if (read == slot) return true;
    }
    return false;
}

std::size_t BufferSizeFor(int slot) { return IsTextSlot(slot) ? facts::kTextBufferSize : HostMemory::kSpareBufferSize; }

// Input entries are refused whatever the call may write, since the module only reads them.
bool Permitted(const facts::CallWrites* writes, ArrayKind array, int index) {
    if (writes == nullptr) return false;
    if (array == ArrayKind::Outputs) return writes->outputs.Contains(index);
    if (array == ArrayKind::User) return writes->user.Contains(index);
    return false;
}

// Entries lie back to back without padding, so entry n begins n times kValueSize bytes into its
// array.
std::size_t Offset(int index) { return facts::kValueSize * static_cast<std::size_t>(index); }

// Reports and repairs a damaged guard; `what` names the buffer, asked only
// then, since the check runs after every call.
template <typename Describe>
void CheckGuard(GuardedBuffer& buffer, Describe what, std::vector<std::string>& problems) {
    // The count reaches to the last changed guard byte: if the bytes at offsets 0 and 9 changed,
    // it is 10, even when those between are intact.
    const auto damage = buffer.GuardDamage();
    if (!damage) return;
    problems.push_back("wrote " + std::to_string(*damage) + " byte(s) past the end of " + what());
    // Repaired at once, so that the next check reports only new damage.
    buffer.RestoreGuard();
}

}  // namespace

std::string OutputPinName(int channel) {
    for (const facts::Pin& pin : facts::kNumberOutputs) {
        if (pin.channel == channel) return std::string(pin.name);
    }
    return std::string(facts::kTextOutputPrefix) + std::to_string(channel);
}

const char* ArrayName(ArrayKind array) {
    switch (array) {
    case ArrayKind::Inputs: return "input";
    case ArrayKind::Outputs: return "output";
    case ArrayKind::User: return "user block";
    }
    return "?";
}

// Copies just the bytes an array entry has. A long double takes up more room in memory, and its
// padding stays out of the array.
EntryBytes EntryOf(long double value) {
    EntryBytes entry;
    std::memcpy(entry.data(), &value, entry.size());
    return entry;
}

long double ValueOf(const EntryBytes& entry) {
    // Starting from zero also gives the padding behind the copied bytes a defined content.
    long double value = 0;
    std::memcpy(&value, entry.data(), entry.size());
    return value;
}

HostMemory::HostMemory()
    : arrays_{GuardedBuffer(kArrayBytes), GuardedBuffer(kArrayBytes), GuardedBuffer(kArrayBytes)},
      slotTable_(kTableBytes) {
    slotBuffers_.reserve(facts::kSlotCount);
    for (int slot = 0; slot < facts::kSlotCount; ++slot) slotBuffers_.emplace_back(BufferSizeFor(slot));
    // Comes last because the table needs the addresses of finished buffers. These start out
    // zeroed, so a fresh slot holds an empty text.
    SlotTable();
}

// The index is not checked here or in SetEntry. It must lie from 0 to kEntryCount - 1.
EntryBytes HostMemory::Entry(ArrayKind array, int index) const {
    EntryBytes value;
    std::memcpy(value.data(), ArrayBuffer(array).data() + Offset(index), value.size());
    return value;
}

void HostMemory::SetEntry(ArrayKind array, int index, const EntryBytes& value) {
    std::memcpy(ArrayBuffer(array).data() + Offset(index), value.data(), value.size());
}

bool HostMemory::Takes(int slot, std::size_t length) const {
    // Strictly less, to leave room for the terminating zero: a 256-byte buffer takes 255
    // characters, a spare one of 16 bytes takes 15.
    return slot == kPathSlot || length < slotBuffers_.at(static_cast<std::size_t>(slot)).size();
}

void HostMemory::WriteText(int slot, std::string_view text) {
    if (!Takes(slot, text.size())) throw std::length_error("text too long for the buffer of its slot");
    GuardedBuffer& buffer = slotBuffers_[static_cast<std::size_t>(slot)];
    // Takes lets only the path slot get this far with a text that does not fit. A path of 300
    // characters gets a new buffer of 301 bytes, after which the old address is invalid and the
    // table has to be rebuilt. The buffer does not shrink again for a shorter path.
    if (text.size() >= buffer.size()) {
        buffer = GuardedBuffer(text.size() + 1);
        SlotTable();
    }
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer.data()[text.size()] = 0;
}

std::optional<std::string> HostMemory::SlotText(int slot) const {
    if (nullSlots_.at(static_cast<std::size_t>(slot))) return std::nullopt;
    const GuardedBuffer& buffer = slotBuffers_[static_cast<std::size_t>(slot)];
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    // The search for the zero stops at the buffer's end, so a text whose zero was overwritten
    // comes back at the buffer's full length and does not run into the guard.
    return std::string(begin, strnlen(begin, buffer.size()));
}

void HostMemory::SetSlotNull(int slot, bool null) {
    // The buffer and its text are kept, so clearing the flag brings the same text back. A slot
    // number out of range throws std::out_of_range.
    nullSlots_.at(static_cast<std::size_t>(slot)) = null;
    SlotTable();
}

// The table is refilled in place and its own address stays the same, so a call prepared earlier
// with that address sees the new pointers.
char* const* HostMemory::SlotTable() {
    auto** table = reinterpret_cast<char**>(slotTable_.data());
    for (std::size_t slot = 0; slot < slotBuffers_.size(); ++slot) {
        table[slot] = nullSlots_[slot] ? nullptr : reinterpret_cast<char*>(slotBuffers_[slot].data());
    }
    return table;
}

CallPointers HostMemory::Pointers() {
    // Building the table here also undoes any pointer changed by an earlier call.
    return {Array(ArrayKind::Inputs), Array(ArrayKind::Outputs), Array(ArrayKind::User), SlotTable()};
}

HostMemory::Snapshot HostMemory::TakeSnapshot() const {
    Snapshot snapshot;
    for (ArrayKind array : kArrays) snapshot.arrays[static_cast<std::size_t>(array)] = ArrayBytes(array);
    for (const GuardedBuffer& buffer : slotBuffers_) snapshot.slotBuffers.push_back(buffer.Contents());
    snapshot.slotTable = slotTable_.Contents();
    return snapshot;
}

// Compares in order the arrays, the slot buffers and the slot pointers, with the guard check for
// each. Only the guards are repaired. Changed entries, texts and pointers stay as the call left
// them.
std::vector<std::string> HostMemory::CheckAfterCall(const Snapshot& before, const facts::CallWrites* writes) {
    std::vector<std::string> problems;
    for (ArrayKind array : kArrays) {
        GuardedBuffer& buffer = ArrayBuffer(array);
        const std::vector<std::uint8_t>& old = before.arrays[static_cast<std::size_t>(array)];
        for (int i = 0; i < facts::kEntryCount; ++i) {
            // Compares bytes and not values, so a change from 0.0 to -0.0 counts as a write, while
            // storing the same bytes again goes unseen.
            if (std::memcmp(buffer.data() + Offset(i), old.data() + Offset(i), facts::kValueSize) == 0) continue;
            if (Permitted(writes, array, i)) continue;
            problems.push_back("wrote " + std::string(ArrayName(array)) + " entry " + std::to_string(i));
        }
        CheckGuard(
            buffer,
            [array] {
                return "the " + std::string(ArrayName(array)) + " array (" + std::to_string(facts::kEntryCount) +
                       " entries)";
            },
            problems);
    }
    for (int slot = 0; slot < facts::kSlotCount; ++slot) {
        GuardedBuffer& buffer = slotBuffers_[static_cast<std::size_t>(slot)];
        const std::vector<std::uint8_t>& old = before.slotBuffers[static_cast<std::size_t>(slot)];
        const bool permitted = writes != nullptr && writes->textOutputs && IsTextOutputSlot(slot);
        // Buffers of different sizes are not compared, which happens when the path buffer was
        // replaced after the snapshot. The equal size also keeps memcmp within both buffers.
        if (!permitted && old.size() == buffer.size() && std::memcmp(old.data(), buffer.data(), old.size()) != 0) {
            problems.push_back("wrote into the buffer of slot " + std::to_string(slot));
        }
        CheckGuard(
            buffer,
            [slot, &buffer] {
                return "the buffer of slot " + std::to_string(slot) + " (" + std::to_string(buffer.size()) + " bytes)";
            },
            problems);
    }
    for (int slot = 0; slot < facts::kSlotCount; ++slot) {
        const std::size_t at = sizeof(char*) * static_cast<std::size_t>(slot);
        // The table is compared as it stands. Calling SlotTable() before this point would
        // overwrite a changed pointer and hide it.
        if (std::memcmp(slotTable_.data() + at, before.slotTable.data() + at, sizeof(char*)) != 0) {
            problems.push_back("changed the pointer of slot " + std::to_string(slot));
        }
    }
    CheckGuard(
        slotTable_, [] { return "the slot table (" + std::to_string(facts::kSlotCount) + " pointers)"; }, problems);
    return problems;
}

// Needs no snapshot and repairs nothing, so damage found here is still there for CheckAfterCall to
// describe.
bool HostMemory::GuardsIntact() const {
    for (const GuardedBuffer& buffer : arrays_) {
        if (buffer.GuardDamage()) return false;
    }
    for (const GuardedBuffer& buffer : slotBuffers_) {
        if (buffer.GuardDamage()) return false;
    }
    return !slotTable_.GuardDamage();
}

}  // namespace mzb::hostmodel
