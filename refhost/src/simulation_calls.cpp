/*
 * Runs the simulation entry points of the module on the placed instances and reports what came
 * back. SimStart and Step prepare an instance, call the module through the shared caller, then
 * read the outputs from the instance's memory into a row. SimStop is one call for the whole module
 * and gives an info line instead of rows.
 */
#include "simulation_calls.h"

#include <utility>

#include "machine_clock.h"

namespace mzb::refhost {

namespace {

// Values a SimStop with garbage registers gets: no valid address among them.
constexpr std::uint32_t kGarbageEax = 0xDEADBEEF;
constexpr std::uint32_t kGarbageEdx = 0xBAADF00D;
constexpr std::uint32_t kGarbageEcx = 0x0BADC0DE;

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

}  // namespace

// The clock is read right around the call, so preparing the instance and printing the row don't
// count towards the times.
Notices SimulationCalls::TimedCall(EntryPoint entry, CallRequest request, const PlacedInstance& placed,
                                   const facts::CallWrites& writes, CallTimes& times) {
    CallOutcome outcome;
    times.began = MachineMicroseconds();
    Notices notices = caller_.CallEntry(entry, std::move(request), &placed, &writes, outcome);
    times.ended = MachineMicroseconds();
    return notices;
}

// The outputs are read here and not during the call, so this must run before the same instance is
// called again.
void SimulationCalls::ShowRow(const PlacedInstance& placed, const std::string& step, const Notices& notices,
                              const CallTimes& times) {
    StepRow row = RowFor(placed, step);
    row.began = times.began;
    row.ended = times.ended;
    report_.Row(row);
    caller_.Print(notices, step, placed.id);
}

void SimulationCalls::SimStart(const std::vector<std::string>& ids) {
    caller_.Module();
    const std::vector<PlacedInstance*> chosen = instances_.Chosen(ids);
    report_.BeginRows(instances_.IdWidth());
    for (PlacedInstance* placed : chosen) {
        // Step labels its rows from this counter, so numbering restarts at 1 after each SimStart
        // and otherwise runs on: 10 steps followed by 3 more end at 13.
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
    // Steps are the outer loop, so instances advance together: two steps of a and b run as a, b,
    // a, b.
    for (int step = 1; step <= count; ++step) {
        for (PlacedInstance* placed : chosen) {
            ++placed->steps;
            placed->PrepareStep();
            CallTimes times;
            const Notices notices =
                TimedCall(EntryPoint::CalculateEx, StepRequest(placed->memory), *placed, facts::kStepWrites, times);
            // Brief drops only quiet rows before the last step. With a count of 5 and a notice at
            // step 3, rows appear for steps 3 and 5, though all five calls are made.
            if (brief && step != count && notices.empty()) continue;
            ShowRow(*placed, std::to_string(placed->steps), notices, times);
        }
    }
}

void SimulationCalls::SimStop(bool garbage) {
    caller_.Module();
    CallRequest request;
    if (garbage) {
        request.eax = kGarbageEax;
        request.edx = kGarbageEdx;
        request.ecx = kGarbageEcx;
    } else if (!instances_.all().empty()) {
        // Without garbage, one instance's arrays are passed; with none placed, the request keeps
        // its defaults.
        request = ArrayRequest(instances_.Find("").memory);
    }
    CallOutcome outcome;
    const Notices notices = caller_.CallEntry(EntryPoint::SimStop, request, nullptr, nullptr, outcome);
    report_.Info("SimStop returned");
    caller_.Print(notices, "", "");
}

}  // namespace mzb::refhost
