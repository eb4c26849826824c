/*
 * Runs the simulation entry points on the placed instances and reports what comes back. SimStart
 * and Step make one call per chosen instance: TimedCall takes the times around it, and ShowRow
 * then joins outputs, times and notices into a row. The input array doubles as the memory of the
 * previous call, so a step is checked for a change request before PrepareStep runs. Steps that ask
 * for a change also go to changes_ with their times. SimStop belongs to no single instance and
 * gives an information line instead of a row.
 */
#include "refhost/src/simulation/simulation_calls.h"

#include <utility>

#include "refhost/src/world/machine_clock.h"

namespace mzb::refhost {

namespace {

// Values a SimStop with garbage registers gets: no valid address among them.
constexpr std::uint32_t kGarbageEax = 0xDEADBEEF;
constexpr std::uint32_t kGarbageEdx = 0xBAADF00D;
constexpr std::uint32_t kGarbageEcx = 0x0BADC0DE;

// Reads the outputs as they stand in the instance's memory, so it has to run after the call.
// ShowRow adds the times.
StepRow RowFor(const PlacedInstance& placed, const std::string& step) {
    StepRow row;
    row.step = step;
    row.instance = placed.id;
    row.lineCount = FormatExtended(placed.Entry(ArrayKind::Outputs, facts::kLineCount.channel));
    row.ready = FormatExtended(placed.Entry(ArrayKind::Outputs, facts::kReady.channel));
    for (int i = 0; i < facts::kTextOutputCount; ++i)
        row.texts[i] = placed.memory.SlotText(facts::kFirstTextOutput + i);
    return row;
}

// An input is high above this.
constexpr long double kHigh = 2.5L;

// 5.0 in the array and 0.0 pending is a fall; so is 5.0 to 2.5, since 2.5 is not above kHigh. A
// value that stays low is none.
bool Falls(const PlacedInstance& placed, const facts::Pin& pin) {
    const long double before = placed.Entry(ArrayKind::Inputs, pin.channel).ToLongDouble();
    const long double now = placed.inputValues[pin.channel].ToLongDouble();
    return before > kHigh && !(now > kHigh);
}

// Whether the step about to be made asks for a change of the line file: its
// trigger or its reset falls from high since the last call, whose inputs the
// input array still holds.
bool AsksForChange(const PlacedInstance& placed) {
    return Falls(placed, facts::kAddSub) || Falls(placed, facts::kReset);
}

bool Failed(const Notices& notices) {
    for (const Notice& notice : notices) {
        if (notice.kind == NoticeKind::Error) return true;
    }
    return false;
}

}  // namespace

Notices SimulationCalls::TimedCall(EntryPoint entry, CallRequest request, const PlacedInstance& placed,
                                   const facts::CallWrites& writes, CallTimes& times) {
    CallOutcome outcome;
    // The two readings enclose CallEntry alone, so preparing the arrays and printing the row do
    // not count.
    times.began = MachineMicroseconds();
    Notices notices = caller_.CallEntry(entry, std::move(request), &placed, &writes, outcome);
    times.ended = MachineMicroseconds();
    return notices;
}

void SimulationCalls::ShowRow(const PlacedInstance& placed, const std::string& step, const Notices& notices,
                              const CallTimes& times) {
    StepRow row = RowFor(placed, step);
    row.began = times.began;
    row.ended = times.ended;
    row.change = times.change;
    report_.Row(row);
    caller_.Print(notices, step, placed.id);
}

void SimulationCalls::SimStart(const std::vector<std::string>& ids) {
    caller_.Module();
    const std::vector<PlacedInstance*> chosen = instances_.Chosen(ids);
    report_.BeginRows(instances_.IdWidth());
    for (PlacedInstance* placed : chosen) {
        // Step labels start again at 1 after each SimStart.
        placed->steps = 0;
        placed->PrepareSimStart();
        CallTimes times;
        const Notices notices =
            TimedCall(EntryPoint::SimStart, ArrayRequest(placed->memory), *placed, facts::kSimStartWrites, times);
        ShowRow(*placed, "start", notices, times);
    }
}

void SimulationCalls::Step(int count, bool brief, const std::vector<std::string>& ids) {
    caller_.Module();
    const std::vector<PlacedInstance*> chosen = instances_.Chosen(ids);
    report_.BeginRows(instances_.IdWidth());
    // Every chosen instance makes a step before the next round: two steps of A and B run A, B, A,
    // B.
    for (int step = 1; step <= count; ++step) {
        for (PlacedInstance* placed : chosen) {
            ++placed->steps;
            CallTimes times;
            // Has to precede PrepareStep: the comparison needs the last call's inputs in the
            // array.
            times.change = AsksForChange(*placed);
            placed->PrepareStep();
            const Notices notices =
                TimedCall(EntryPoint::CalculateEx, StepRequest(placed->memory), *placed, facts::kStepWrites, times);
            // Recorded before the brief check, so that a step without a row still counts as a
            // change.
            if (times.change) {
                changes_.Own(placed->id, std::to_string(placed->steps), times.began, times.ended, Failed(notices));
            }
            // With a count of 100, brief drops rounds 1 to 99 unless they brought notices; the
            // last round is shown regardless.
            if (brief && step != count && notices.empty()) continue;
            ShowRow(*placed, std::to_string(placed->steps), notices, times);
        }
    }
}

void SimulationCalls::SimStop(bool garbage) {
    caller_.Module();
    CallRequest request;
    // Garbage takes precedence over placed instances; with neither, the request keeps its default
    // values.
    if (garbage) {
        request.eax = kGarbageEax;
        request.edx = kGarbageEdx;
        request.ecx = kGarbageEcx;
    } else if (!instances_.all().empty()) {
        request = ArrayRequest(instances_.Find("").memory);
    }
    CallOutcome outcome;
    const Notices notices = caller_.CallEntry(EntryPoint::SimStop, request, nullptr, nullptr, outcome);
    report_.Info("SimStop returned");
    caller_.Print(notices, "", "");
}

}  // namespace mzb::refhost
