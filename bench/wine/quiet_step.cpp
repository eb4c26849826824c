#include "quiet_step.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench_files.h"
#include "refhost/src/calling/guarded_call.h"
#include "minimal_step.h"
#include "native/measure.h"
#include "qpc_timing.h"
#include "register_call.h"
#include "text_copies.h"
#include "refhost/src/calling/x87.h"

extern "C" void BenchEmptyEntry();  // empty_entry.S

namespace mzb::bench {

namespace {

// The minimal step's instances, and whether one of its calls found no rest.
std::vector<WindowTexts> MinimalInstances;
bool MinimalStepFoundNoRest = false;

// The floor's step as an entry point with the module's register contract,
// called as the module's CalculateEx is.
extern "C" __attribute__((regparm(3), stdcall, target("sse2"))) void BenchMinimalStep(void* inputs, void* outputs,
                                                                                      void* user, char* const* slots) {
    if (!MinimalQuietStep(inputs, outputs, user, slots, MinimalInstances)) MinimalStepFoundNoRest = true;
}

std::uint32_t MinimalStepAddress() {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&BenchMinimalStep));
}

// 1000 batches of 1000 calls make a million calls. A batch yields one average, so the median is
// taken over 1000 samples and a few disturbed batches hardly move it.
constexpr int kBatches = 1000;
constexpr int kBatch = 1000;
// The guarded call allocates and checks on every call; fewer calls show its cost.
constexpr int kGuardedBatches = 200;
constexpr int kEntriesInFile = 10;

// Call targets are held in 32 bits, so this cast keeps the whole address only in a 32-bit build.
std::uint32_t EmptyEntryAddress() {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&BenchEmptyEntry));
}

void ExpectFullWindow(const hostmodel::HostMemory& instance) {
    for (int slot = 0; slot < facts::kTextOutputCount; ++slot) {
        // A null slot has no text and counts as empty here, so it fails the length check like a
        // text that is too short.
        const std::string text = instance.SlotText(slot).value_or("");
        if (text.size() != kTextLength) {
            throw std::runtime_error("the window does not show five 40-byte texts (slot " + std::to_string(slot) +
                                     ": \"" + text + "\")");
        }
    }
}

// Flattens the request into the fixed layout the assembly call reads. It has room for one stack
// argument, and the request must hold at least one, since front() on an empty container is
// undefined.
RegisterCall CallOf(std::uint32_t target, hostmodel::HostMemory& instance) {
    const refhost::CallRequest request = refhost::StepRequest(instance, target);
    return {request.target, request.eax, request.edx, request.ecx, request.stackArgs.front()};
}

// The plain call leaves the x87 unit alone, so the host's word is put back
// first: the stub's fnstenv leaves every exception masked.
RegisterCall PlainCallOf(std::uint32_t target, hostmodel::HostMemory& instance) {
    refhost::x87::SetControlWord(kHostControlWord);
    return CallOf(target, instance);
}

// The entry's frame is already filled when it gets here, so the samples hold the calls and not the
// preparation.
double StubCallTime(BareEntry& entry) {
    return Median(TimesPerCall([&entry] { entry(); }, kBatches, kBatch));
}

double GuardedCallTime(hostmodel::HostMemory& instance) {
    const refhost::CallRequest request = refhost::StepRequest(instance, EmptyEntryAddress());
    const refhost::CallConditions conditions{kHostControlWord, 0};
    // Gathers the verdict over all the calls, so that one bad call is enough to fail, while the
    // throw waits until the timing is over and the control word is back.
    bool clean = true;
    const double time = Median(TimesPerCall(
        [&] {
            const refhost::CallOutcome outcome = refhost::GuardedCall(request, conditions);
            clean = clean && !outcome.raised && outcome.problems.empty();
        },
        kGuardedBatches, kBatch));
    refhost::x87::SetControlWord(kHostControlWord);  // the guarded call leaves the reference host's own word
    if (!clean) throw std::runtime_error("the guarded call found the empty entry breaking the contract");
    return time;
}

}  // namespace

// The step by a plain register call, in turns with its floor, the minimal
// step called the same way on the same instance with the texts the module
// shows, and the bare copies of those texts into the same buffers.
QuietStepFigures MeasureQuietStep(ModuleRun& run, const std::string& work) {
    const std::string path = LineFileIn(FreshFolder(work, "quiet"));
    WriteLineFile(path, TitleText(), EntryText(), kEntriesInFile);
    run.Start(path);
    hostmodel::HostMemory& instance = run.Instance();
    QuietStepFigures figures;
    // Through the stub first, which would catch an error; the plain call
    // passes any exception straight on.
    figures.stepThroughStub = StubCallTime(run.StepEntry());
    ExpectFullWindow(instance);
    const RegisterCall step = PlainCallOf(run.CalculateExAddress(), instance);
    char* const* slots = instance.SlotTable();
    MinimalInstances.assign(2, WindowTexts{});
    MinimalInstances[1] = TextsInSlots(slots);
    MinimalStepFoundNoRest = false;
    const RegisterCall minimalStep = PlainCallOf(MinimalStepAddress(), instance);
    const std::vector<std::string> texts(MinimalInstances[1].begin(), MinimalInstances[1].end());
    const auto [stepTime, minimal, byMemcpy, inWords, inSse2] = InterleavedMediansPerCall(
        kBatches, kBatch, [&step] { BenchRegisterCall(&step); }, [&minimalStep] { BenchRegisterCall(&minimalStep); },
        [&] { CopyTexts<CopyWithMemcpy>(slots, texts); }, [&] { CopyTexts<CopyInWords>(slots, texts); },
        [&] { CopyTextsInSse2(slots, texts); });
    if (MinimalStepFoundNoRest) throw std::runtime_error("the minimal step found the instance not at rest");
    figures.step = stepTime;
    figures.minimal = minimal;
    figures.copyWithMemcpy = byMemcpy;
    figures.copyInWords = inWords;
    figures.copyInSse2 = inSse2;
    figures.copy = std::min({byMemcpy, inWords, inSse2});
    // The texts the module copies, which the floor's copies overwrote.
    BenchRegisterCall(&step);
    ExpectFullWindow(instance);

    const RegisterCall empty = PlainCallOf(EmptyEntryAddress(), instance);
    figures.plainCall = Median(TimesPerCall([&empty] { BenchRegisterCall(&empty); }, kBatches, kBatch));
    BareEntry emptyThroughStub(refhost::StepRequest(instance, EmptyEntryAddress()), kHostControlWord);
    figures.bareStub = StubCallTime(emptyThroughStub);
    figures.guardedCall = GuardedCallTime(instance);
    return figures;
}

void PrintQuietStep(const QuietStepFigures& figures) {
    PrintHeader("Quiet step (no edge, no reload; five 40-byte texts), 1,000,000 calls");
    PrintRow("time per CalculateEx / minimal step", figures.step, figures.minimal, "ns", 1e9);
    PrintRow("the same through the reference host's stub", figures.stepThroughStub, figures.minimal, "ns", 1e9);
    PrintRow("bare copy of the texts, the cheapest of:", figures.copy, 0, "ns", 1e9);
    PrintRow("  with memcpy", figures.copyWithMemcpy, 0, "ns", 1e9);
    PrintRow("  in 8-byte words", figures.copyInWords, 0, "ns", 1e9);
    PrintRow("  in 16-byte SSE2 moves", figures.copyInSse2, 0, "ns", 1e9);
    PrintRow("plain register call into an empty entry", figures.plainCall, 0, "ns", 1e9);
    PrintRow("reference host's stub into an empty entry", figures.bareStub, 0, "ns", 1e9);
    PrintRow("guarded call (refhost) into an empty entry", figures.guardedCall, 0, "ns", 1e9);
}

void PrintQuietStepAgainstBefore(const QuietStepFigures& now, const QuietStepFigures& before) {
    PrintHeader("Quiet step against the build before, in the same run (median per call)");
    PrintRow("quiet step, this build / before", now.step, before.step, "ns", 1e9);
    PrintRow("  this build / its minimal step", now.step, now.minimal, "ns", 1e9);
    PrintRow("  the build before / its minimal step", before.step, before.minimal, "ns", 1e9);
}

}  // namespace mzb::bench
