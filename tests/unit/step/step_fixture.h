#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/layout.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/clock.h"
#include "stamp/date_time_settings.h"
#include "step/instance_call.h"
#include "step/instance_table.h"
#include "step/services.h"
#include "step/sim_start.h"
#include "step/step_cycle.h"
#include "support/error_of.h"
#include "support/failing_file_system.h"
#include "support/mapped_file_system.h"
#include "support/recording_file_system.h"
#include "support/scratch_folder.h"
#include "support/stepped_clock_file_system.h"

namespace mzb::testing {

class FakeClock final : public platform::Clock {
public:
    platform::LocalTime now{2026, 12, 22, 2, 14, 5, 9, 0};  // a Tuesday
    platform::LocalTime Now() const override { return now; }
};

// One placed instance as a host keeps it: three arrays of 101 values, output
// buffers of the slots' capacity followed by guard bytes, and the input texts.
class HostInstance {
public:
    static constexpr std::size_t kGuard = 8;

    explicit HostInstance(Extended number) {
        for (std::size_t i = 0; i < buffers_.size(); ++i) {
            buffers_[i].assign(TextSlots::kOutputCapacity + kGuard, '#');
            buffers_[i][0] = '\0';
            slots_[i] = buffers_[i].data();
        }
        path_.assign(1024, '\0');
        slots_[layout::kFilePathIn] = path_.data();
        User(layout::kInstanceNo, number);
    }

    ValueArray Inputs() { return ValueArray(inputs_.data()); }
    ValueArray Outputs() { return ValueArray(outputs_.data()); }
    ValueArray UserBlock() { return ValueArray(user_.data()); }
    TextSlots Slots() const { return TextSlots(slots_.data()); }
    step::InstanceCall Call() { return {Inputs(), Outputs(), UserBlock(), Slots()}; }

    void Input(int index, Extended value) { Inputs().Set(index, value); }
    void User(int index, Extended value) { UserBlock().Set(index, value); }
    Extended User(int index) { return UserBlock().Get(index); }
    Extended Output(int index) { return Outputs().Get(index); }
    // Texts the host puts into slots 0, 3 and 7 before every step.
    void Text(int slot, const std::string& text) { inputTexts_.at(static_cast<std::size_t>(slot)) = text; }
    void WriteInputTexts() {
        for (int slot : {layout::kEntryTextIn, layout::kStampMaskIn, layout::kFilePathIn}) {
            if (slots_[static_cast<std::size_t>(slot)] == nullptr) continue;
            const std::string& text = inputTexts_[static_cast<std::size_t>(slot)];
            std::vector<char>& buffer =
                slot == layout::kFilePathIn ? path_ : buffers_.at(static_cast<std::size_t>(slot));
            std::copy(text.begin(), text.end(), buffer.begin());
            buffer[text.size()] = '\0';
        }
    }
    // Fills the output buffers the way a host may have left them.
    void FillOutputSlots(const std::string& text) {
        for (std::vector<char>& buffer : buffers_) {
            std::copy(text.begin(), text.end(), buffer.begin());
            buffer[text.size()] = '\0';
        }
    }
    void NullSlot(int slot) { slots_[static_cast<std::size_t>(slot)] = nullptr; }
    std::string Slot(int slot) const { return std::string(Slots().Read(slot)); }
    bool GuardsIntact() const {
        for (const std::vector<char>& buffer : buffers_) {
            for (std::size_t i = TextSlots::kOutputCapacity; i < buffer.size(); ++i) {
                if (buffer[i] != '#') return false;
            }
        }
        return true;
    }
    std::vector<unsigned char> State() const {
        std::vector<unsigned char> state(outputs_);
        state.insert(state.end(), user_.begin(), user_.end());
        return state;
    }

private:
    std::vector<unsigned char> inputs_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::vector<unsigned char> outputs_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::vector<unsigned char> user_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::array<std::vector<char>, 5> buffers_;
    std::vector<char> path_;
    std::array<std::string, 8> inputTexts_;
    std::array<char*, TextSlots::kSlotCount> slots_{};
};

// A host in C:\Sim\ with a "Data" folder below its folder, a fixed clock and
// the default settings; its file system can be made to fail, waits on a
// clock of its own and records every call.
class StepTest : public ::testing::Test {
protected:
    StepTest() { scratch.MakeFolder("Data"); }

    void Start(HostInstance& instance) { step::SimStart(table, instance.Outputs(), instance.UserBlock()); }
    // One step; the error's message, or "" when the step ran through.
    std::string Step(HostInstance& instance) {
        instance.WriteInputTexts();
        return ErrorOf([&] { step::CalculateEx(instance.Call(), table, services); });
    }
    // SimStart and the three steps up to and including the first step.
    void StartAndWarmUp(HostInstance& instance) {
        Start(instance);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Step(instance), "") << "step " << i + 1;
    }
    // Drives "|Add/Sub" high for a step, then to `value` for a step.
    std::string Pulse(HostInstance& instance, int input, Extended value) {
        instance.Input(input, 5.0L);
        const std::string first = Step(instance);
        if (!first.empty()) return first;
        instance.Input(input, value);
        return Step(instance);
    }
    std::string Add(HostInstance& instance, const std::string& text) {
        instance.Text(layout::kEntryTextIn, text);
        return Pulse(instance, layout::kAddSubIn, 1.0L);
    }
    std::string Remove(HostInstance& instance) { return Pulse(instance, layout::kAddSubIn, -1.0L); }
    std::string Reset(HostInstance& instance) { return Pulse(instance, layout::kResetIn, 0.0L); }
    std::string Clock(HostInstance& instance, bool up) {
        instance.Input(layout::kUpDownIn, up ? 5.0L : 0.0L);
        return Pulse(instance, layout::kClockIn, 0.0L);
    }
    std::vector<std::string> Window(const HostInstance& instance) const {
        std::vector<std::string> texts;
        for (int slot = 0; slot < 5; ++slot) texts.push_back(instance.Slot(slot));
        return texts;
    }

    static constexpr const char* kHostFolder = "C:\\Sim\\";

    ScratchFolder scratch;
    MappedFileSystem host{scratch.Root(), kHostFolder};
    FailingFileSystem failing{host};
    SteppedClockFileSystem waiting{failing};
    RecordingFileSystem files{waiting};
    FakeClock clock;
    stamp::DateTimeSettings settings;
    step::Services services{files, clock, settings, kHostFolder};
    step::InstanceTable table;
};

}  // namespace mzb::testing
