#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "hostmodel/host_memory.h"
#include "hostmodel/push_button.h"
#include "platform/clock.h"
#include "step/component.h"
#include "support/error_of.h"
#include "support/failing_system.h"
#include "support/mapped_system.h"
#include "support/recording_system.h"
#include "support/scratch_folder.h"
#include "support/stepped_clock_system.h"

namespace mzb::testing {

class FakeClock final : public platform::Clock {
public:
    platform::LocalTime now{2026, 12, 22, 2, 14, 5, 9, 0};  // a Tuesday
    platform::LocalTime Now() const override { return now; }
};

// One placed instance as a host keeps it (the host memory model), its
// buttons at rest, and the input texts the host puts into the slots the
// module reads before every step.
class HostInstance {
public:
    explicit HostInstance(Extended number) {
        User(facts::kInstanceNo, number);
        for (const facts::Pin& button : hostmodel::kButtonInputs) Input(button, hostmodel::kReleased);
    }

    ValueArray Inputs() { return ValueArray(memory_.Array(hostmodel::ArrayKind::Inputs)); }
    ValueArray Outputs() { return ValueArray(memory_.Array(hostmodel::ArrayKind::Outputs)); }
    ValueArray UserBlock() { return ValueArray(memory_.Array(hostmodel::ArrayKind::User)); }
    TextSlots Slots() { return TextSlots(memory_.SlotTable()); }
    step::InstanceCall Call() { return {Inputs(), Outputs(), UserBlock(), Slots()}; }
    hostmodel::HostMemory& Memory() { return memory_; }

    void Input(const facts::Pin& pin, Extended value) { Inputs().Set(pin.channel, value); }
    void User(const facts::UserEntry& entry, Extended value) { UserBlock().Set(entry.index, value); }
    Extended User(const facts::UserEntry& entry) { return UserBlock().Get(entry.index); }
    Extended Output(const facts::Pin& pin) { return Outputs().Get(pin.channel); }
    // The texts of the text inputs, which the host puts into their slots
    // before every step.
    void Text(const facts::Pin& pin, const std::string& text) {
        inputTexts_.at(static_cast<std::size_t>(pin.channel)) = text;
    }
    void WriteInputTexts() {
        for (int slot : facts::kTextSlotsRead) memory_.WriteText(slot, inputTexts_[static_cast<std::size_t>(slot)]);
    }
    // Fills the output buffers the way a host may have left them.
    void FillOutputSlots(const std::string& text) {
        for (int i = 0; i < facts::kTextOutputCount; ++i) memory_.WriteText(facts::kFirstTextOutput + i, text);
    }
    void NullSlot(int slot) { memory_.SetSlotNull(slot, true); }
    std::string Slot(int slot) const { return memory_.SlotText(slot).value_or(""); }
    bool GuardsIntact() const { return memory_.GuardsIntact(); }
    std::vector<std::uint8_t> State() const {
        std::vector<std::uint8_t> state = memory_.ArrayBytes(hostmodel::ArrayKind::Outputs);
        const std::vector<std::uint8_t> user = memory_.ArrayBytes(hostmodel::ArrayKind::User);
        state.insert(state.end(), user.begin(), user.end());
        return state;
    }

private:
    hostmodel::HostMemory memory_;
    std::array<std::string, facts::kInputs.size()> inputTexts_;
};

// The component in a host in C:\Sim\ with a "Data" folder below its
// folder, a fixed clock and the default settings; its file system can be
// made to fail, waits on a clock of its own and records every call.
class StepTest : public ::testing::Test {
protected:
    StepTest() { scratch.MakeFolder("Data"); }

    // SimStart, which must change only what it may.
    void Start(HostInstance& instance) {
        const hostmodel::HostMemory::Snapshot before = instance.Memory().TakeSnapshot();
        component.SimStart(instance.Outputs(), instance.UserBlock());
        EXPECT_EQ(instance.Memory().CheckAfterCall(before, &facts::kSimStartWrites), std::vector<std::string>{});
    }
    // One step, which must change only what it may; the error's message, or
    // "" when the step ran through.
    std::string Step(HostInstance& instance) {
        instance.WriteInputTexts();
        const hostmodel::HostMemory::Snapshot before = instance.Memory().TakeSnapshot();
        const std::string error = ErrorOf([&] { component.CalculateEx(instance.Call()); });
        EXPECT_EQ(instance.Memory().CheckAfterCall(before, &facts::kStepWrites), std::vector<std::string>{});
        return error;
    }
    // SimStart and the three steps up to and including the first step.
    void StartAndWarmUp(HostInstance& instance) {
        Start(instance);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Step(instance), "") << "step " << i + 1;
    }
    // One press of a button: the step of the fall to `low`, then the step of
    // the rise; the error of the first of them that failed, or "".
    std::string Press(HostInstance& instance, const facts::Pin& input, Extended low = hostmodel::kPressed) {
        std::string error;
        for (const Extended level : hostmodel::PressLevels(low)) {
            instance.Input(input, level);
            const std::string stepError = Step(instance);
            if (error.empty()) error = stepError;
        }
        return error;
    }
    std::string Add(HostInstance& instance, const std::string& text) {
        instance.Text(facts::kEntryText, text);
        return Press(instance, facts::kAddSub);
    }
    std::string Remove(HostInstance& instance) { return Press(instance, facts::kAddSub, hostmodel::kPressedToRemove); }
    std::string Reset(HostInstance& instance) { return Press(instance, facts::kReset); }
    std::string Clock(HostInstance& instance, bool up) {
        instance.Input(facts::kUpDown, up ? 5.0L : 0.0L);
        return Press(instance, facts::kClock);
    }
    std::vector<std::string> Window(const HostInstance& instance) const {
        std::vector<std::string> texts;
        for (int slot = 0; slot < 5; ++slot) texts.push_back(instance.Slot(slot));
        return texts;
    }

    static constexpr const char* kHostFolder = "C:\\Sim\\";

    ScratchFolder scratch;
    MappedSystem host{scratch.Root(), kHostFolder};
    FailingSystem failing{host};
    SteppedClockSystem waiting{failing};
    RecordingSystem files{waiting};
    FakeClock clock;
    step::Component component{files, clock};
};

}  // namespace mzb::testing
