/*
 * Drives one module instance through a simulation run by writing inputs and texts into its memory
 * and calling two entries prepared in the constructor. Start comes first and carries the module
 * past its start-up delay. An operation is then a high step, which is not timed, followed by a
 * lowered input and the step that sees the fall. The Timed methods measure that last step alone,
 * and ExpectLineCount lets a bench confirm that its operations took effect.
 */
#include "module_run.h"

#include <stdexcept>
#include <utility>

#include "qpc_timing.h"

namespace mzb::bench {

namespace {

constexpr long double kHigh = 5.0L;
constexpr long double kAddLevel = 1.0L;
constexpr long double kRemoveLevel = -1.0L;
constexpr long double kLow = 0.0L;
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
    instance_.WriteText(facts::kFilePath.channel, path);
    simStart_();
    for (int i = 0; i < kStepsToFirstStep; ++i) Step();
}

// The level the input falls to selects the operation: on the same pin, 5.0 then 1.0 prepares an
// add, 5.0 then -1.0 a remove.
void ModuleRun::PrepareFall(const facts::Pin& input, long double low) {
    SetInput(input, kHigh);
    Step();
    // The input texts as a host writes them before a step (the high step's
    // window copy overwrote them): the entry, and an empty stamp mask, so
    // that an entry goes into the file as it is.
    instance_.WriteText(facts::kEntryText.channel, entry_);
    instance_.WriteText(facts::kStampMask.channel, "");
    SetInput(input, low);
}

void ModuleRun::PrepareAdd() { PrepareFall(facts::kAddSub, kAddLevel); }

void ModuleRun::PrepareRemove() { PrepareFall(facts::kAddSub, kRemoveLevel); }

void ModuleRun::PrepareClockStep(bool up) {
    // The direction is set before the high step, so it already stands when the clock falls from
    // 5.0 to 0.0.
    SetInput(facts::kUpDown, up ? kHigh : kLow);
    PrepareFall(facts::kClock, kLow);
}

double ModuleRun::TimedStep() {
    return TimeOnce([this] { Step(); });
}

double ModuleRun::TimedAdd() {
    PrepareAdd();
    return TimedStep();
}

double ModuleRun::TimedRemove() {
    PrepareRemove();
    return TimedStep();
}

double ModuleRun::TimedClockStep(bool up) {
    PrepareClockStep(up);
    return TimedStep();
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
