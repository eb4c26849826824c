// The quiet step leaves exactly what the general step leaves: two twin
// instances with one history, one stepped by the general step, the other
// by the quiet step where it answers for it, must hold the same bytes in
// every array and slot buffer afterwards and have raised the same x87
// flags. Where the quiet step does not answer, it has changed nothing.
#include "step/component.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/x87.h"
#include "step_fixture.h"

namespace mzb::testing {
namespace {

constexpr const char* kFile = "Data/Merkzeilenbank1.txt";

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

// Both ways of the quiet step: the one of the processor running the test
// alone would leave the other untested.
struct Way {
    const char* name;
    step::QuietStepWay quietStep;
};
const Way kWays[] = {{"wide", step::detail::QuietStepInWideMoves}, {"words", step::detail::QuietStepInWords}};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class QuietStepTest : public StepTest, public ::testing::WithParamInterface<std::tuple<QuietCase, std::uint16_t, Way>> {
protected:
    // SimStart, the start-up, clock steps down and one up, as a host would
    // have made them, and the steps up to rest.
    void History(HostInstance& instance, step::Component& twin, int stepsDown) {
        twin.SimStart(instance.Outputs(), instance.UserBlock());
        const auto step = [&] {
            instance.WriteInputTexts();
            twin.CalculateEx(instance.Call());
        };
        const auto stepWith = [&](const facts::Pin& input, Extended value) {
            instance.Input(input, value);
            step();
        };
        for (int i = 0; i < 3; ++i) step();
        for (int i = 0; i <= stepsDown; ++i) {
            stepWith(facts::kClock, 5.0L);
            stepWith(facts::kClock, 0.0L);
        }
        stepWith(facts::kUpDown, 5.0L);
        stepWith(facts::kClock, 5.0L);
        stepWith(facts::kClock, 0.0L);
        for (int i = 0; i < 3; ++i) step();
    }

    Left StepOf(HostInstance& instance, const std::function<void()>& call) {
        instance.WriteInputTexts();
        Left left;
        {
            ScopedControlWord word(std::get<1>(GetParam()));
            left.error = ErrorOf(call);
            left.flagsAndTop = ReadStatusWord() & 0x383F;
        }
        left.memory = instance.Memory().TakeSnapshot();
        return left;
    }

    step::Component generalTwin{files, clock}, quietTwin{files, clock};
};

TEST_P(QuietStepTest, LeavesWhatTheGeneralStepLeaves) {
    const QuietCase& c = std::get<0>(GetParam());
    scratch.Write(kFile, LineFile());
    HostInstance general(1), quiet(1);
    History(general, generalTwin, c.clockStepsDown);
    History(quiet, quietTwin, c.clockStepsDown);
    c.change(general);
    c.change(quiet);
    files.ForgetCalls();
    ASSERT_EQ(general.Memory().TakeSnapshot().arrays, quiet.Memory().TakeSnapshot().arrays);

    const Left generally = StepOf(general, [&] { generalTwin.GeneralStep(general.Call()); });
    quiet.WriteInputTexts();
    const hostmodel::HostMemory::Snapshot before = quiet.Memory().TakeSnapshot();
    bool tookQuietStep = false;
    const Left quietly =
        StepOf(quiet, [&] { tookQuietStep = std::get<2>(GetParam()).quietStep(quiet.Call(), quietTwin.Instances()); });
    EXPECT_EQ(tookQuietStep, c.atRest);
    if (!tookQuietStep) {
        EXPECT_EQ(quiet.Memory().CheckAfterCall(before, nullptr), std::vector<std::string>{});
        EXPECT_EQ(quietly.flagsAndTop, 0);
        const Left afterwards = StepOf(quiet, [&] { quietTwin.GeneralStep(quiet.Call()); });
        EXPECT_EQ(afterwards.error, generally.error);
        EXPECT_EQ(afterwards.flagsAndTop, generally.flagsAndTop);
        EXPECT_EQ(afterwards.memory.arrays, generally.memory.arrays);
        EXPECT_EQ(afterwards.memory.slotBuffers, generally.memory.slotBuffers);
        return;
    }
    EXPECT_EQ(quietly.error, generally.error);
    EXPECT_EQ(quietly.flagsAndTop, generally.flagsAndTop);
    EXPECT_EQ(quietly.memory.arrays, generally.memory.arrays);
    EXPECT_EQ(quietly.memory.slotBuffers, generally.memory.slotBuffers);
    EXPECT_TRUE(quiet.GuardsIntact());
    EXPECT_EQ(files.AllCalls(), 0) << "a quiet step asks the system for nothing";
}

INSTANTIATE_TEST_SUITE_P(Step, QuietStepTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(std::uint16_t{0x037F}, kTrappingControlWord),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return CaseName(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 0x037F ? "_masked_" : "_unmasked_") +
                                    std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace mzb::testing
