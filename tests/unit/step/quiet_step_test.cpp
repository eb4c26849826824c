// The quiet step leaves exactly what the general step leaves: two twin
// instances with one history, one stepped by the general step, the other
// by the quiet step where it answers for it, must hold the same bytes in
// every array and slot buffer afterwards and have raised the same x87
// flags. Where the quiet step does not answer, it has changed nothing.
#include "step/component.h"

#include <cpuid.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/x87.h"
#include "step_fixture.h"

namespace mzb::testing {
namespace {

constexpr const char* kFile = "Data/Merkzeilenbank1.txt";
constexpr const char* kHostFolder = "C:\\Sim\\";

// Texts of every length the copy treats apart, cut at 255 bytes and not.
std::string LineFile() {
    std::string file = std::string(40, 'T') + "\r\n";
    for (std::size_t length : {1, 0, 7, 8, 15, 16, 17, 31, 32, 33, 254, 255, 256, 300}) {
        file += std::string(length, static_cast<char>('a' + length % 26)) + "\r\n";
    }
    return file;
}

struct QuietCase {
    const char* name;
    std::function<void(HostInstance&)> change;  // made on both twins after their common history
    bool atRest;
    int clockStepsDown = 0;  // in the history: the window higher up the file, with texts of other lengths
};

hostmodel::EntryBytes Bits(std::uint64_t significand, std::uint16_t signAndExponent) {
    hostmodel::EntryBytes bytes{};
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

void SetBoth(HostInstance& instance, const facts::Pin& input, const facts::UserEntry& previous,
             const hostmodel::EntryBytes& bits) {
    instance.Memory().SetEntry(hostmodel::ArrayKind::Inputs, input.channel, bits);
    instance.Memory().SetEntry(hostmodel::ArrayKind::User, previous.index, bits);
}

const hostmodel::EntryBytes kDenormal = Bits(0x0000000000000001ull, 0x0000);
const hostmodel::EntryBytes kPseudoDenormal = Bits(0x8000000000000000ull, 0x8000);
const hostmodel::EntryBytes kSignallingNan = Bits(0xA000000000000000ull, 0x7FFF);
const hostmodel::EntryBytes kNegativeZero = Bits(0, 0x8000);

const QuietCase kCases[] = {
    {"at rest", [](HostInstance&) {}, true},
    {"at rest four lines up", [](HostInstance&) {}, true, 4},
    {"at rest eight lines up", [](HostInstance&) {}, true, 8},
    {"at rest on the first line", [](HostInstance&) {}, true, 13},
    {"at rest at another position than shown", [](HostInstance& i) { i.User(facts::kPosition, 5.0L); }, true},
    {"at rest with the position below the first line", [](HostInstance& i) { i.User(facts::kPosition, -3.0L); }, true},
    {"FileReadOK changed by the host", [](HostInstance& i) { i.Outputs().Set(facts::kReady.channel, 7.0L); }, true},
    {"a null slot", [](HostInstance& i) { i.NullSlot(2); }, true},
    {"the direction changed", [](HostInstance& i) { i.Input(facts::kUpDown, 0.0L); }, true},
    {"the line limit changed", [](HostInstance& i) { i.Input(facts::kMaxLines, 3.0L); }, true},
    {"a signalling NaN on the trigger, as before",
     [](HostInstance& i) { SetBoth(i, facts::kAddSub, facts::kPrevAddSub, kSignallingNan); }, true},
    {"zero of either sign on the reset, as before",
     [](HostInstance& i) { SetBoth(i, facts::kReset, facts::kPrevReset, kNegativeZero); }, true},
    {"a denormal on the clock, as before",
     [](HostInstance& i) { SetBoth(i, facts::kClock, facts::kPrevClock, kDenormal); }, false},
    {"a denormal on the trigger, as before",
     [](HostInstance& i) { SetBoth(i, facts::kAddSub, facts::kPrevAddSub, kDenormal); }, false},
    {"a pseudo-denormal on the reset, as before",
     [](HostInstance& i) { SetBoth(i, facts::kReset, facts::kPrevReset, kPseudoDenormal); }, false},
    {"the clock risen", [](HostInstance& i) { i.Input(facts::kClock, 5.0L); }, false},
    {"the reset fallen to its negative", [](HostInstance& i) { i.Input(facts::kReset, -5.0L); }, false},
    {"the trigger fallen by its last bit",
     [](HostInstance& i) {
         i.Memory().SetEntry(hostmodel::ArrayKind::Inputs, facts::kAddSub.channel, Bits(0xA000000000000001ull, 0x4001));
     },
     false},
    {"the trigger at minus zero after zero",
     [](HostInstance& i) {
         i.User(facts::kPrevAddSub, 0.0L);
         i.Memory().SetEntry(hostmodel::ArrayKind::Inputs, facts::kAddSub.channel, kNegativeZero);
     },
     false},
    {"the ready count short of rest", [](HostInstance& i) { i.User(facts::kReadyCount, 2.0L); }, false},
    {"the ready count past rest", [](HostInstance& i) { i.User(facts::kReadyCount, 4.0L); }, false},
    {"the start-up count a NaN",
     [](HostInstance& i) { i.User(facts::kStartupCount, std::numeric_limits<Extended>::quiet_NaN()); }, false},
    {"a position of a half", [](HostInstance& i) { i.User(facts::kPosition, 0.5L); }, false},
    {"a position beyond 32 bits", [](HostInstance& i) { i.User(facts::kPosition, 2147483647.0L); }, false},
    {"an instance number without an entry", [](HostInstance& i) { i.User(facts::kInstanceNo, 2.0L); }, false},
    {"an instance number of a half", [](HostInstance& i) { i.User(facts::kInstanceNo, 0.5L); }, false},
};

void PrintTo(const QuietCase& c, std::ostream* out) { *out << c.name; }

// What a step leaves: every byte the module could write, the x87 flags it
// raised, the top of the register stack, and the error's message.
struct Left {
    hostmodel::HostMemory::Snapshot memory;
    std::uint16_t flagsAndTop;
    std::string error;
};

// Both ways of the quiet step, as the entry point calls them: the one of the
// processor running the test alone would leave the other untested.
struct Way {
    const char* name;
    bool (step::Component::*quietStep)(const step::InstanceCall&) const noexcept;
};
const Way kWays[] = {{"wide", &step::Component::QuietStepInWideMoves}, {"words", &step::Component::QuietStepInWords}};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

constexpr std::uint16_t kMaskedControlWord = 0x037F;
const std::uint16_t kControlWords[] = {kMaskedControlWord, kTrappingControlWord};

std::string ControlWordName(std::uint16_t word) { return word == kMaskedControlWord ? "masked" : "unmasked"; }

// One of two instances with one history, each in a host of its own: its
// own folder behind C:\Sim\, so that what the general step writes to one
// twin's line file the other twin's meets in its own, under the same path.
struct Twin {
    Twin(const ScratchFolder& scratch, const std::string& name, const platform::Clock& clock)
        : host(scratch.Path(name), kHostFolder), files(host), component(files, clock), instance(1) {
        scratch.MakeFolder(name);
        scratch.MakeFolder(name + "/Data");
        scratch.Write(name + "/" + kFile, LineFile());
    }

    void Step() {
        instance.WriteInputTexts();
        component.CalculateEx(instance.Call());
    }
    void StepWith(const facts::Pin& input, Extended value) {
        instance.Input(input, value);
        Step();
    }
    // SimStart, the start-up, clock steps down and one up, as a host would
    // have made them, and the steps up to rest.
    void History(int stepsDown) {
        component.SimStart(instance.Outputs(), instance.UserBlock());
        for (int i = 0; i < 3; ++i) Step();
        for (int i = 0; i <= stepsDown; ++i) {
            StepWith(facts::kClock, 5.0L);
            StepWith(facts::kClock, 0.0L);
        }
        StepWith(facts::kUpDown, 5.0L);
        StepWith(facts::kClock, 5.0L);
        StepWith(facts::kClock, 0.0L);
        for (int i = 0; i < 3; ++i) Step();
    }
    // The buttons at a level from before SimStart on, so that no edge has
    // been seen, and the steps up to rest.
    void HistoryAt(Extended level) {
        for (const facts::Pin& button : hostmodel::kButtonInputs) instance.Input(button, level);
        component.SimStart(instance.Outputs(), instance.UserBlock());
        for (int i = 0; i < 6; ++i) Step();
    }

    MappedSystem host;
    RecordingSystem files;
    step::Component component;
    HostInstance instance;
};

class QuietStepTwins : public ::testing::Test {
protected:
    // The twins stepped once, the general twin by the general step, the
    // quiet twin by the way's quiet step and, where that does not answer,
    // by the general step after it. Expects what both leave to be the same,
    // and answers whether the quiet step answered.
    bool ExpectLeavesWhatTheGeneralStepLeaves(Twin& general, Twin& quiet, const Way& way, std::uint16_t word) {
        EXPECT_EQ(general.instance.Memory().TakeSnapshot().arrays, quiet.instance.Memory().TakeSnapshot().arrays);
        const Left generally = StepOf(general, word, [&] { general.component.GeneralStep(general.instance.Call()); });
        quiet.instance.WriteInputTexts();
        quiet.files.ForgetCalls();
        const hostmodel::HostMemory::Snapshot before = quiet.instance.Memory().TakeSnapshot();
        bool took = false;
        const Left quietly =
            StepOf(quiet, word, [&] { took = (quiet.component.*way.quietStep)(quiet.instance.Call()); });
        if (!took) {
            EXPECT_EQ(quiet.instance.Memory().CheckAfterCall(before, nullptr), std::vector<std::string>{});
            EXPECT_EQ(quietly.flagsAndTop, 0);
            EXPECT_EQ(quiet.files.AllCalls(), 0) << "a quiet step that does not answer asks the system for nothing";
            const Left afterwards = StepOf(quiet, word, [&] { quiet.component.GeneralStep(quiet.instance.Call()); });
            ExpectSame(afterwards, generally);
            return false;
        }
        ExpectSame(quietly, generally);
        EXPECT_TRUE(quiet.instance.GuardsIntact());
        EXPECT_EQ(quiet.files.AllCalls(), 0) << "a quiet step asks the system for nothing";
        return true;
    }

    static Left StepOf(Twin& twin, std::uint16_t word, const std::function<void()>& call) {
        twin.instance.WriteInputTexts();
        Left left;
        {
            ScopedControlWord scoped(word);
            left.error = ErrorOf(call);
            left.flagsAndTop = ReadStatusWord() & 0x383F;
        }
        left.memory = twin.instance.Memory().TakeSnapshot();
        return left;
    }

    static void ExpectSame(const Left& left, const Left& expected) {
        EXPECT_EQ(left.error, expected.error);
        EXPECT_EQ(left.flagsAndTop, expected.flagsAndTop);
        EXPECT_EQ(left.memory.arrays, expected.memory.arrays);
        EXPECT_EQ(left.memory.slotBuffers, expected.memory.slotBuffers);
    }

    ScratchFolder scratch;
    FakeClock clock;
};

class QuietStepTest : public QuietStepTwins,
                      public ::testing::WithParamInterface<std::tuple<QuietCase, std::uint16_t, Way>> {};

TEST_P(QuietStepTest, LeavesWhatTheGeneralStepLeaves) {
    const auto& [c, word, way] = GetParam();
    Twin general(scratch, "general", clock), quiet(scratch, "quiet", clock);
    general.History(c.clockStepsDown);
    quiet.History(c.clockStepsDown);
    c.change(general.instance);
    c.change(quiet.instance);
    EXPECT_EQ(ExpectLeavesWhatTheGeneralStepLeaves(general, quiet, way, word), c.atRest);
}

INSTANTIATE_TEST_SUITE_P(Step, QuietStepTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kControlWords),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return CaseName(std::get<0>(info.param).name) + "_" +
                                    ControlWordName(std::get<1>(info.param)) + "_" + std::get<2>(info.param).name;
                         });

// ---- a change in any one byte of any input

// Every entry a step may read: all of the inputs, and the user block.
struct ReadEntry {
    hostmodel::ArrayKind array;
    int index;
};

std::vector<ReadEntry> EntriesAStepReads() {
    std::vector<ReadEntry> entries;
    for (const facts::Pin& pin : facts::kInputs) entries.push_back({hostmodel::ArrayKind::Inputs, pin.channel});
    for (const facts::UserEntry& entry : facts::kUserEntries)
        entries.push_back({hostmodel::ArrayKind::User, entry.index});
    return entries;
}

// The low bit, the high bit (a sign, an integer bit) and every bit of a byte.
constexpr std::uint8_t kByteChanges[] = {0x01, 0x80, 0xFF};

// Where the buttons rest before the change.
const Extended kRests[] = {hostmodel::kReleased, 0.0L};

class QuietStepByteTest : public QuietStepTwins,
                          public ::testing::WithParamInterface<std::tuple<std::uint16_t, Way>> {};

// A wrong mask or offset in the at-rest test, a byte of one input left out,
// shows as a step the quiet step takes where the general step records the
// input or raises a flag or an error.
TEST_P(QuietStepByteTest, SeesAChangeInAnyOneByteOfAnyInputAsTheGeneralStepDoes) {
    const auto& [word, way] = GetParam();
    for (const Extended rest : kRests) {
        for (const ReadEntry& entry : EntriesAStepReads()) {
            for (std::size_t byte = 0; byte < kExtendedSize; ++byte) {
                for (std::uint8_t change : kByteChanges) {
                    std::ostringstream what;
                    what << "at rest at " << static_cast<double>(rest) << ": "
                         << (entry.array == hostmodel::ArrayKind::Inputs ? "input" : "user entry") << " " << entry.index
                         << ", byte " << byte << " ^ 0x" << std::hex << int{change};
                    SCOPED_TRACE(what.str());
                    Twin general(scratch, "general", clock), quiet(scratch, "quiet", clock);
                    for (Twin* twin : {&general, &quiet}) {
                        twin->HistoryAt(rest);
                        hostmodel::EntryBytes bytes = twin->instance.Memory().Entry(entry.array, entry.index);
                        bytes[byte] ^= change;
                        twin->instance.Memory().SetEntry(entry.array, entry.index, bytes);
                    }
                    ExpectLeavesWhatTheGeneralStepLeaves(general, quiet, way, word);
                    if (HasFailure()) return;  // the first change that shows it
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Step, QuietStepByteTest,
                         ::testing::Combine(::testing::ValuesIn(kControlWords), ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return ControlWordName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// ---- the way of this processor

// Asked of the processor here, apart from the module's own asking.
bool ProcessorHasSse2() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (d & bit_SSE2) != 0;
}

TEST(QuietStepWay, IsTheWideOneWhereTheProcessorHasSse2) { EXPECT_EQ(step::TakesWideMoves(), ProcessorHasSse2()); }

}  // namespace
}  // namespace mzb::testing
