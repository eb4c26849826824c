#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/extended.h"
#include "base/text_slots.h"

// What a host sees of the component: the module's name, the pins, the text
// slots and array entries each call reads and writes, and the marker in the
// names of archive copies. The module's pin table and its array layout are
// built from these, and the reference host reads them instead of repeating
// them.
namespace mzb::facts {

constexpr std::string_view kModuleName = "Merkzeilenbank_t.dll";

// Archive copies are named "<line file>_bak_<date>_<time>.txt"; what follows
// the marker comes from the clock.
constexpr std::string_view kArchiveMarker = "_bak_";

// A number pin's value lies in the array entry of its channel; a text pin's
// text in the text slot of its channel.
enum class PinKind { Number, Text };

struct Pin {
    int channel;
    std::string_view name;
    PinKind kind;
};

// Inputs.
constexpr Pin kEntryText{0, "$E1", PinKind::Text};
constexpr Pin kAddSub{1, "|Add/Sub", PinKind::Number};
constexpr Pin kReset{2, "/RST", PinKind::Number};
constexpr Pin kStampMask{3, "$WtDtZtPos", PinKind::Text};
constexpr Pin kMaxLines{4, "maxZeilen", PinKind::Number};
constexpr Pin kUpDown{5, "U/D", PinKind::Number};
constexpr Pin kClock{6, "|CLK", PinKind::Number};
constexpr Pin kFilePath{7, "$PfadDatei", PinKind::Text};
inline constexpr std::array kInputs{kEntryText, kAddSub, kReset, kStampMask, kMaxLines, kUpDown, kClock, kFilePath};

// A text pin's name begins with this mark, so that a reader of the names
// alone (the host's pins listing, the tools in scripts/) tells the kinds
// apart.
constexpr char kTextPinMark = '$';
template <std::size_t N>
constexpr bool NamedAsTheirKinds(const std::array<Pin, N>& pins) {
    for (const Pin& pin : pins) {
        if (pin.name.empty() || (pin.name.front() == kTextPinMark) != (pin.kind == PinKind::Text)) return false;
    }
    return true;
}
static_assert(NamedAsTheirKinds(kInputs));

// An input's channel is its place in the table.
constexpr bool InputsInChannelOrder() {
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (kInputs[i].channel != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(InputsInChannelOrder());

// Outputs: the five lines of the window as texts in slots 0 to 4, named
// "$LN0" to "$LN4" (as is every channel without a pin of its own), then two
// numbers.
constexpr std::string_view kTextOutputPrefix = "$LN";
constexpr int kFirstTextOutput = 0;
constexpr int kTextOutputCount = 5;
constexpr Pin kLineCount{5, "istZeilen", PinKind::Number};
constexpr Pin kReady{6, "FileReadOK", PinKind::Number};
inline constexpr std::array kNumberOutputs{kLineCount, kReady};
constexpr int kOutputCount = kTextOutputCount + static_cast<int>(kNumberOutputs.size());

// The number outputs follow the text outputs, each at its place.
constexpr bool NumberOutputsAfterTexts() {
    for (std::size_t i = 0; i < kNumberOutputs.size(); ++i) {
        if (kNumberOutputs[i].channel != kFirstTextOutput + kTextOutputCount + static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(NumberOutputsAfterTexts());
static_assert(kTextOutputPrefix.front() == kTextPinMark);
static_assert(NamedAsTheirKinds(kNumberOutputs));

// The text slots the module reads: those of the text inputs.
inline constexpr std::array kTextSlotsRead{kEntryText.channel, kStampMask.channel, kFilePath.channel};

// The user block: what the module keeps of an instance from one call to the
// next, and the instance number, which the host writes before SimStart.
struct UserEntry {
    int index;
    std::string_view name;
};
constexpr UserEntry kPrevAddSub{0, "PrevAddSub"};
constexpr UserEntry kPrevReset{1, "PrevReset"};
constexpr UserEntry kStartupCount{2, "StartupCount"};
constexpr UserEntry kReadyCount{3, "ReadyCount"};
constexpr UserEntry kPosition{4, "Position"};
constexpr UserEntry kPrevClock{5, "PrevClock"};
constexpr UserEntry kInstanceNo{100, "InstanceNo"};
inline constexpr std::array kUserEntries{kPrevAddSub, kPrevReset, kStartupCount, kReadyCount,
                                         kPosition,   kPrevClock, kInstanceNo};

// The host's memory: arrays of 80-bit values at this stride, each as long as
// the user block must be; the slot table and the buffers behind the slots
// the module writes.
constexpr std::size_t kValueSize = kExtendedSize;
constexpr int kEntryCount = kInstanceNo.index + 1;
constexpr int kSlotCount = TextSlots::kSlotCount;
constexpr std::size_t kTextBufferSize = TextSlots::kOutputCapacity;

// A set of array entries, usable in constant expressions.
class EntrySet {
public:
    constexpr EntrySet(std::initializer_list<int> entries) {
        for (int entry : entries) bits_[Word(entry)] |= Bit(entry);
    }
    constexpr bool Contains(int entry) const {
        return entry >= 0 && entry < kEntryCount && (bits_[Word(entry)] & Bit(entry)) != 0;
    }

private:
    static constexpr std::size_t Word(int entry) { return static_cast<std::size_t>(entry) / 64; }
    static constexpr std::uint64_t Bit(int entry) { return std::uint64_t{1} << (entry % 64); }

    std::array<std::uint64_t, (kEntryCount + 63) / 64> bits_{};
};

// What a call may change in the memory of the instance it is called for;
// nothing of any other instance, and nothing at all in any other call.
struct CallWrites {
    EntrySet outputs;
    EntrySet user;
    bool textOutputs;  // the buffers behind the slots of the text outputs
};

constexpr CallWrites kSimStartWrites{{kReady.channel}, {kStartupCount.index, kReadyCount.index}, false};
constexpr CallWrites kStepWrites{
    {kLineCount.channel, kReady.channel},
    {kPrevAddSub.index, kPrevReset.index, kStartupCount.index, kReadyCount.index, kPosition.index, kPrevClock.index},
    true};

}  // namespace mzb::facts
