/*
 * Checks the model of the memory a host passes to a module: arrays of ten-byte entries, a table of
 * text slots, and guards behind them. The main test takes a snapshot, lets a small function write
 * as a module might, and compares the reported problems with the expected ones. Its cases sit in
 * kCallCases, each with the set of writes allowed in that call. The remaining tests cover entry
 * layout, text buffers, null slots, moving the object and output pin names.
 */
#include "hostmodel/host_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace mzb::hostmodel {
namespace {

using Problems = std::vector<std::string>;

// What a module's call did to the memory, judged as the host judges it.
struct CallCase {
    const char* what;
    // Null means that the call may write nothing at all.
    const facts::CallWrites* writes;
    void (*call)(HostMemory& memory);
    // Compared as a whole vector, so the order counts: outputs before user entries, and those
    // before slots.
    Problems problems;
};

// Flipping bits changes the byte whatever it held, so a comparison with the snapshot must notice
// it. Writing the same byte twice would restore it.
void WriteByte(void* array, std::size_t at) { static_cast<unsigned char*>(array)[at] ^= 0x5A; }

// Changes byte 3 of the entry, so a change in the middle of a value has to be noticed too.
void WriteEntry(HostMemory& memory, ArrayKind array, int index) {
    WriteByte(memory.Array(array), facts::kValueSize * static_cast<std::size_t>(index) + 3);
}

void WriteSlot(HostMemory& memory, int slot, std::size_t at) { WriteByte(memory.SlotTable()[slot], at); }

const CallCase kCallCases[] = {
    {"a step's own entries and texts",
     &facts::kStepWrites,
     [](HostMemory& m) {
         WriteEntry(m, ArrayKind::Outputs, facts::kLineCount.channel);
         WriteEntry(m, ArrayKind::Outputs, facts::kReady.channel);
         for (int user = facts::kPrevAddSub.index; user <= facts::kPrevClock.index; ++user) {
             WriteEntry(m, ArrayKind::User, user);
         }
         // Byte 255 is the last one of a 256-byte buffer, so a step may use each output buffer to
         // its end.
         for (int slot = 0; slot < facts::kTextOutputCount; ++slot) WriteSlot(m, slot, 255);
     },
     {}},
    {"inputs and the instance number",
     &facts::kStepWrites,
     [](HostMemory& m) {
         WriteEntry(m, ArrayKind::Inputs, facts::kAddSub.channel);
         WriteEntry(m, ArrayKind::User, facts::kInstanceNo.index);
     },
     {"wrote input entry 1", "wrote user block entry 100"}},
    {"what a step may write, in SimStart",
     &facts::kSimStartWrites,
     [](HostMemory& m) {
         // Only two of these five writes are allowed in SimStart: the ready output and the startup
         // count. The other three are reported.
         WriteEntry(m, ArrayKind::Outputs, facts::kLineCount.channel);
         WriteEntry(m, ArrayKind::Outputs, facts::kReady.channel);
         WriteEntry(m, ArrayKind::User, facts::kPrevAddSub.index);
         WriteEntry(m, ArrayKind::User, facts::kStartupCount.index);
         WriteSlot(m, 0, 0);
     },
     {"wrote output entry 5", "wrote user block entry 0", "wrote into the buffer of slot 0"}},
    {"anything in a call that may write nothing",
     nullptr,
     [](HostMemory& m) { WriteEntry(m, ArrayKind::Outputs, facts::kReady.channel); },
     {"wrote output entry 6"}},
    {"the input buffers of a step",
     &facts::kStepWrites,
     [](HostMemory& m) {
         // Text slots that serve as inputs are off limits even for a step, which may write the
         // output texts.
         WriteSlot(m, facts::kFilePath.channel, 0);
         WriteSlot(m, 99, 15);
     },
     {"wrote into the buffer of slot 7", "wrote into the buffer of slot 99"}},
    {"past the ends of an array, a text buffer and the table",
     &facts::kStepWrites,
     [](HostMemory& m) {
         // Offset 2 past the end is the third byte there, and the report says 3 although only one
         // byte changed: it counts up to the last changed byte. The two writes below hit the first
         // byte past their ends and are reported as 1.
         WriteByte(m.Array(ArrayKind::Outputs), facts::kValueSize * facts::kEntryCount + 2);
         WriteSlot(m, 4, facts::kTextBufferSize);
         WriteByte(const_cast<char**>(m.SlotTable()), sizeof(char*) * facts::kSlotCount);
     },
     {"wrote 3 byte(s) past the end of the output array (101 entries)",
      "wrote 1 byte(s) past the end of the buffer of slot 4 (256 bytes)",
      "wrote 1 byte(s) past the end of the slot table (101 pointers)"}},
    {"a slot pointer",
     &facts::kStepWrites,
     [](HostMemory& m) { const_cast<char**>(m.SlotTable())[9] = nullptr; },
     {"changed the pointer of slot 9"}},
};

class HostMemoryCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(HostMemoryCall, ReportsWhatWasNotAllowedAndRepairsGuardsAndTable) {
    HostMemory memory;
    // The table is requested before the snapshot, as it is again further down, so both snapshots
    // show it as a call receives it.
    memory.SlotTable();
    const HostMemory::Snapshot before = memory.TakeSnapshot();
    GetParam().call(memory);
    // Derived from the expected problems, so a new case needs no separate flag, but its texts have
    // to keep the words "past the end".
    const bool pastAnEnd =
        std::any_of(GetParam().problems.begin(), GetParam().problems.end(),
                    [](const std::string& p) { return p.find("past the end") != std::string::npos; });
    // Has to come before CheckAfterCall, which makes the guards whole again.
    EXPECT_EQ(memory.GuardsIntact(), !pastAnEnd) << GetParam().what;
    EXPECT_EQ(memory.CheckAfterCall(before, GetParam().writes), GetParam().problems) << GetParam().what;
    // The guards are whole again, and the next call gets the table back.
    EXPECT_TRUE(memory.GuardsIntact()) << GetParam().what;
    memory.SlotTable();
    const HostMemory::Snapshot after = memory.TakeSnapshot();
    // Nothing was written since the second snapshot, so even the strictest rule finds no problem.
    // Damage left over from the first call would show up here.
    EXPECT_EQ(memory.CheckAfterCall(after, nullptr), Problems{}) << GetParam().what;
    EXPECT_EQ(memory.TakeSnapshot().slotTable, before.slotTable) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Calls, HostMemoryCall, ::testing::ValuesIn(kCallCases));

TEST(HostMemory, KeepsEntriesTenBytesApart) {
    HostMemory memory;
    memory.SetEntry(ArrayKind::User, facts::kInstanceNo.index, EntryOf(2.5L));
    const auto* bytes = static_cast<const unsigned char*>(memory.Array(ArrayKind::User));
    long double value = 0;
    // Reads entry 100 at byte 1000 directly, so that SetEntry and Entry cannot hide a wrong
    // spacing by sharing it.
    std::memcpy(&value, bytes + 10 * 100, 10);
    EXPECT_EQ(value, 2.5L);
    EXPECT_EQ(ValueOf(memory.Entry(ArrayKind::User, facts::kInstanceNo.index)), 2.5L);
    EXPECT_EQ(ValueOf(memory.Entry(ArrayKind::User, 99)), 0.0L);
}

TEST(HostMemory, WritesTextsIntoTheBuffersTheTablePointsTo) {
    HostMemory memory;
    // 255 characters and the terminating zero fill the 256 bytes exactly, so one more character is
    // refused.
    const std::string longest(facts::kTextBufferSize - 1, 'x');
    EXPECT_TRUE(memory.Takes(facts::kEntryText.channel, longest.size()));
    EXPECT_FALSE(memory.Takes(facts::kEntryText.channel, longest.size() + 1));
    memory.WriteText(facts::kEntryText.channel, longest);
    EXPECT_EQ(std::string(memory.SlotTable()[0]), longest);
    EXPECT_THROW(memory.WriteText(facts::kStampMask.channel, longest + "x"), std::length_error);

    // The path's buffer grows, and the table follows it.
    const std::string path = "C:\\" + std::string(400, 'p');
    // The path has 403 characters, more than a 256-byte buffer holds. The table is fetched again
    // after the write, since a pointer taken before it may no longer be valid.
    EXPECT_TRUE(memory.Takes(facts::kFilePath.channel, path.size()));
    memory.WriteText(facts::kFilePath.channel, path);
    EXPECT_EQ(std::string(memory.SlotTable()[facts::kFilePath.channel]), path);
    EXPECT_EQ(memory.SlotText(facts::kFilePath.channel), path);
}

TEST(HostMemory, ANullSlotHoldsNoTextUntilItGetsItsBufferBack) {
    HostMemory memory;
    memory.WriteText(facts::kStampMask.channel, "5555");
    // Nulling the slot hides its text without discarding it: "5555" is back once the pointer is. A
    // null slot reads as no value, which differs from the empty text of slot 42.
    memory.SetSlotNull(facts::kStampMask.channel, true);
    EXPECT_EQ(memory.SlotTable()[facts::kStampMask.channel], nullptr);
    EXPECT_EQ(memory.SlotText(facts::kStampMask.channel), std::nullopt);
    memory.SetSlotNull(facts::kStampMask.channel, false);
    EXPECT_EQ(memory.SlotText(facts::kStampMask.channel), "5555");
    EXPECT_EQ(memory.SlotText(42), "");  // every other slot: an empty text
}

TEST(HostMemory, AMoveKeepsTheAddressesACallWasGiven) {
    HostMemory memory;
    // Taken before the move, since the moved-from object must not be asked afterwards. A module
    // may keep these addresses between calls, so moving the object into a vector must not change
    // them.
    const CallPointers given = memory.Pointers();
    std::vector<HostMemory> kept;
    kept.push_back(std::move(memory));
    const CallPointers now = kept.front().Pointers();
    EXPECT_EQ(now.inputs, given.inputs);
    EXPECT_EQ(now.outputs, given.outputs);
    EXPECT_EQ(now.user, given.user);
    EXPECT_EQ(now.slots, given.slots);
    EXPECT_EQ(now.slots[3], given.slots[3]);
}

// The host names output pins as the module's pin table does.
TEST(OutputPinName, NamesNumberOutputsByNameAndEveryOtherChannelByNumber) {
    EXPECT_EQ(OutputPinName(facts::kLineCount.channel), "istZeilen");
    EXPECT_EQ(OutputPinName(facts::kReady.channel), "FileReadOK");
    EXPECT_EQ(OutputPinName(0), "$LN0");
    EXPECT_EQ(OutputPinName(4), "$LN4");
    EXPECT_EQ(OutputPinName(12), "$LN12");
}

}  // namespace
}  // namespace mzb::hostmodel
