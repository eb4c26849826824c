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

ModuleRun::ModuleRun(const ModuleLibrary& module, HostInstance& instance, std::uint16_t controlWord, std::string entry)
    : instance_(instance),
      entry_(std::move(entry)),
      calculateEx_(module.CalculateEx()),
      simStart_(module.SimStart(), {instance.Inputs(), instance.Outputs(), instance.User(), std::nullopt}, controlWord),
      step_(module.CalculateEx(), {instance.Inputs(), instance.Outputs(), instance.User(), instance.SlotTable()},
            controlWord) {}

void ModuleRun::Start(const std::string& path) {
    instance_.SetPath(path);
    simStart_();
    for (int i = 0; i < kStepsToFirstStep; ++i) Step();
}

void ModuleRun::PrepareFall(int input, long double low) {
    instance_.SetInput(input, kHigh);
    Step();
    // The input texts as a host writes them before a step (the high step's
    // window copy overwrote them): the entry, and an empty stamp mask, so
    // that an entry goes into the file as it is.
    instance_.SetText(HostInstance::kEntryTextSlot, entry_);
    instance_.SetText(HostInstance::kStampMaskSlot, "");
    instance_.SetInput(input, low);
}

void ModuleRun::PrepareAdd() { PrepareFall(HostInstance::kAddSubIn, kAddLevel); }

void ModuleRun::PrepareRemove() { PrepareFall(HostInstance::kAddSubIn, kRemoveLevel); }

void ModuleRun::PrepareClockStep(bool up) {
    instance_.SetInput(HostInstance::kUpDownIn, up ? kHigh : kLow);
    PrepareFall(HostInstance::kClockIn, kLow);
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

void ExpectLineCount(const HostInstance& instance, int expected, const char* after) {
    const long double shown = instance.Output(HostInstance::kLineCountOut);
    if (shown != expected) {
        throw std::runtime_error(std::string("after ") + after + " \"istZeilen\" shows " +
                                 std::to_string(static_cast<double>(shown)) + ", not " + std::to_string(expected));
    }
}

}  // namespace mzb::bench
