#include "module_run.h"

#include <stdexcept>
#include <utility>

#include "hostmodel/push_button.h"
#include "qpc_timing.h"

namespace mzb::bench {

namespace {

namespace button = hostmodel;

// "U/D": which way the clock moves the window.
constexpr long double kUp = 5.0L;
constexpr long double kDown = 0.0L;
constexpr int kStepsToFirstStep = 3;

}  // namespace

// Only a reference to the instance is kept, so it must outlive this object.
ModuleRun::ModuleRun(const ModuleLibrary& module, hostmodel::HostMemory& instance, std::uint16_t controlWord,
                     std::string entry)
    : instance_(instance),
      entry_(std::move(entry)),
      calculateEx_(module.CalculateEx()),
      simStart_(refhost::ArrayRequest(instance, module.SimStart()), controlWord),
      step_(refhost::StepRequest(instance, module.CalculateEx()), controlWord) {}

void ModuleRun::SetInput(const facts::Pin& input, long double value) {
    instance_.SetEntry(hostmodel::ArrayKind::Inputs, input.channel, hostmodel::EntryOf(value));
}

void ModuleRun::Start(const std::string& path) {
    for (const facts::Pin& input : button::kButtonInputs) SetInput(input, button::kReleased);
    instance_.WriteText(facts::kFilePath.channel, path);
    simStart_();
    for (int i = 0; i < kStepsToFirstStep; ++i) Step();
}

double ModuleRun::TimedPress(const facts::Pin& input, long double low) {
    const auto [fall, rise] = button::PressLevels(low);
    // The input texts as a host writes them before a step (the last step's
    // window copy overwrote them): the entry, and an empty stamp mask, so
    // that an entry goes into the file as it is.
    instance_.WriteText(facts::kEntryText.channel, entry_);
    instance_.WriteText(facts::kStampMask.channel, "");
    SetInput(input, fall);
    const double seconds = TimeOnce([this] { Step(); });
    SetInput(input, rise);
    Step();
    return seconds;
}

double ModuleRun::TimedAdd() { return TimedPress(facts::kAddSub, button::kPressed); }

double ModuleRun::TimedRemove() { return TimedPress(facts::kAddSub, button::kPressedToRemove); }

double ModuleRun::TimedClockStep(bool up) {
    SetInput(facts::kUpDown, up ? kUp : kDown);
    return TimedPress(facts::kClock, button::kPressed);
}

void ExpectLineCount(const hostmodel::HostMemory& instance, int expected, const char* after) {
    const long double shown =
        hostmodel::ValueOf(instance.Entry(hostmodel::ArrayKind::Outputs, facts::kLineCount.channel));
    // The comparison can be exact, since a long double holds any int without rounding.
    if (shown != expected) {
        throw std::runtime_error(std::string("after ") + after + " \"istZeilen\" shows " +
                                 std::to_string(static_cast<double>(shown)) + ", not " + std::to_string(expected));
    }
}

}  // namespace mzb::bench
