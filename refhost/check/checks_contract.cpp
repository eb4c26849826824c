// The module as a host program finds it: its exports, its pins, and how it
// keeps the calling contract under the control words and stack alignments
// that host programs run with.
#include "hostmodel/host_memory.h"
#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/judge.h"
#include "refhost/check/placed.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/src/reporting/hex_text.h"

namespace mzb::check {

namespace {

// The first load: the host's inspection of the export directory, the
// entry points by name and ordinal, and the load itself.
Outcome Exports(const CheckContext& context) {
    Outcome outcome;
    ModuleRun run(kCheckControlWord, context.progress);
    ExpectNoProblems(outcome, run.Load(context.module), context.language);
    return outcome;
}

void ExpectPinName(Outcome& outcome, ModuleRun& run, refhost::PinKind kind, int channel, const std::string& name,
                   Language language) {
    const refhost::PinAnswer answer = run.Pin(kind, channel);
    for (const Notice& notice : answer.notices) outcome.Fail(Say(texts::kHostSaw, language, {Plain(notice.text)}));
    if (answer.name != name) {
        const Phrase& what = kind == refhost::PinKind::Input ? texts::kInputName : texts::kOutputName;
        outcome.Differs(Say(what, language, {std::to_string(channel)}), Quoted(name, language),
                        Quoted(answer.name, language), language);
    }
}

Outcome Pins(const CheckContext& context) {
    CheckRun check(context);
    Outcome& outcome = check.outcome;
    if (!check.loaded()) return outcome;
    ModuleRun& run = check.module;
    const refhost::PinCounts counts = run.PinCounts();
    for (const Notice& notice : counts.notices) {
        outcome.Fail(Say(texts::kHostSaw, context.language, {Plain(notice.text)}));
    }
    const std::string expected = std::to_string(facts::kInputs.size()) + " / " + std::to_string(facts::kOutputCount);
    const std::string came = std::to_string(counts.inputs) + " / " + std::to_string(counts.outputs);
    if (came != expected) outcome.Differs(Say(texts::kPinCounts, context.language), expected, came, context.language);
    for (const facts::Pin& pin : facts::kInputs) {
        ExpectPinName(outcome, run, refhost::PinKind::Input, pin.channel, std::string(pin.name), context.language);
    }
    for (int channel = 0; channel < facts::kOutputCount; ++channel) {
        ExpectPinName(outcome, run, refhost::PinKind::Output, channel, hostmodel::OutputPinName(channel),
                      context.language);
    }
    return outcome;
}

// A short run of every call under each condition: every breach the host
// sees fails, and so does the module's error not arriving as it must.
Outcome CallingContract(const CheckContext& context) {
    struct Condition {
        std::uint16_t controlWord;
        int stackOffset;
    };
    // The usual Windows word, the full precision one, one that unmasks the
    // invalid operation, zero divide and overflow, and one rounding up.
    static const Condition kConditions[] = {{0x027F, 0}, {0x027F, 4}, {0x027F, 8}, {0x027F, 12}, {0x037F, 4},
                                            {0x1332, 0}, {0x1332, 4}, {0x1332, 8}, {0x1332, 12}, {0x0A7F, 4}};
    CheckRun check(context);
    Outcome& outcome = check.outcome;
    if (!check.loaded()) return outcome;
    ModuleRun& run = check.module;
    const std::string folder = context.Folder("Vertrag");
    int number = 1;
    std::string failedUnder;
    for (const Condition& condition : kConditions) {
        run.SetControlWord(condition.controlWord);
        run.SetStackOffset(condition.stackOffset);
        const std::string id = "V" + std::to_string(number);
        Placed placed(run, id, number, LineFilePath(folder, "vertrag" + std::to_string(number) + ".txt"));
        ++number;
        Seen seen = placed.Start();
        seen.Append(placed.Add("Eintrag"));
        seen.Append(placed.Clock(false));
        seen.Append(placed.Remove());
        seen.Append(placed.Reset());
        Outcome under;
        ExpectClean(under, seen, context.language);
        // The module's error, raised as the host must find it.
        placed.Limit(1e20L);
        ExpectErrors(under, placed.Add("zu viel"), {std::string(expected::kRangeError)}, context.language);
        ExpectNoProblems(under, run.SimStop(), context.language);
        if (!under.ok()) {
            failedUnder += (failedUnder.empty() ? "" : ", ") + refhost::Hex16(condition.controlWord) + "/" +
                           std::to_string(condition.stackOffset);
            outcome.Take(under);
        }
    }
    if (!failedUnder.empty()) outcome.Fail(Say(texts::kUnderConditions, context.language, {failedUnder}));
    return outcome;
}

}  // namespace

std::vector<Check> ContractChecks() {
    return {ModuleCheck("exports", texts::kCheckExports, Exports), ModuleCheck("pins", texts::kCheckPins, Pins),
            ModuleCheck("contract", texts::kCheckContract, CallingContract)};
}

}  // namespace mzb::check
