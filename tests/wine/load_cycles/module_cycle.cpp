/*
 * Runs one load-use-unload round of the module and gives back the first thing that went wrong as
 * text, empty on success. RunCycle loads the library, resolves its entry points and hands them to
 * a Cycle, through which RunInstances drives two placed instances. The calls go through
 * GuardedCall, and their outcome is turned into a line of text in the one failure string that
 * RunCycle owns and Cycle writes by reference. A false result stops the sequence at once, yet the
 * module is still unloaded afterwards.
 */
#include "module_cycle.h"

#include <windows.h>

#include <cstdint>

#include "base/component_facts.h"
#include "host/error_code.h"
#include "refhost/src/calling/guarded_call.h"
#include "refhost/src/calling/module.h"
#include "refhost/src/reporting/extended_value.h"
#include "refhost/src/simulation/placed_instances.h"

namespace mzb::loadcycles {

namespace {

using refhost::ArrayKind;
using refhost::PlacedInstance;
using refhost::RawExtended;

// The literal is split because a hex escape takes in every hex digit after it: unsplit, the f of
// "fung" would become part of \xFC.
constexpr char kRangeError[] =
    "Fehler bei Bereichspr\xFC"
    "fung";

void SetNumber(PlacedInstance& instance, const facts::Pin& pin, long double value) {
    instance.inputValues[pin.channel] = RawExtended::FromLongDouble(value);
}

void SetText(PlacedInstance& instance, const facts::Pin& pin, const std::string& text) {
    instance.inputTexts[pin.channel] = text;
}

// Holds references alone, so the module and the failure text must outlive it.
class Cycle {
public:
    Cycle(const refhost::LoadedModule& module, std::string& failure) : module_(module), failure_(failure) {}

    // Calls an entry point with the instance's arrays; false (with the
    // failure noted) for a breach or an exception, unless one was expected.
    bool Call(refhost::EntryPoint entry, PlacedInstance& instance, bool step, bool expectError = false) {
        const std::uint32_t target = module_.Address(entry);
        const refhost::CallRequest request =
            step ? refhost::StepRequest(instance.memory, target) : refhost::ArrayRequest(instance.memory, target);
        const refhost::CallOutcome outcome = refhost::GuardedCall(request, {kControlWord, 4});
        const char* name = refhost::EntryName(entry);
        // Problems come before everything else, so a breach fails the call even where an exception
        // is expected.
        if (!outcome.problems.empty()) return Fail(std::string(name) + ": " + outcome.problems.front());
        if (expectError) {
            // The raised flag is tested first, as the exception is read only when there is one.
            if (!outcome.raised || outcome.exception->code != host::kErrorExceptionCode) {
                return Fail(std::string(name) +
                            " of an instance without SimStart did not fail with the module's error");
            }
            // Built from pointer and length, so the comparison covers exactly the bytes the
            // message is said to have.
            const std::string message(outcome.exception->message, outcome.exception->messageLength);
            if (message != kRangeError) return Fail(std::string(name) + " failed with \"" + message + "\"");
            return true;
        }
        if (outcome.raised) {
            const auto& caught = *outcome.exception;
            if (caught.code == host::kErrorExceptionCode) {
                return Fail(std::string(name) + ": error \"" + std::string(caught.message, caught.messageLength) +
                            "\"");
            }
            return Fail(std::string(name) + ": " + refhost::DescribeException(caught));
        }
        return true;
    }

    bool Step(PlacedInstance& instance) {
        instance.PrepareStep();
        return Call(refhost::EntryPoint::CalculateEx, instance, true);
    }

    bool ExpectLines(PlacedInstance& instance, long double expected, const char* after) {
        const long double found = instance.Entry(ArrayKind::Outputs, facts::kLineCount.channel).ToLongDouble();
        // An exact comparison will do, since the expected values are small whole numbers.
        if (found == expected) return true;
        return Fail(std::string("istZeilen ") + refhost::FormatExtended(RawExtended::FromLongDouble(found)) +
                    " after " + after);
    }

private:
    static constexpr std::uint16_t kControlWord = 0x027F;

    // Returns false so that a caller can note the text and give up in one statement.
    bool Fail(const std::string& text) {
        failure_ = text;
        return false;
    }

    const refhost::LoadedModule& module_;
    std::string& failure_;
};

bool RunInstances(Cycle& cycle, const std::string& lineFile) {
    PlacedInstance placed("A", RawExtended::FromLongDouble(1));
    for (const facts::Pin& pin : {facts::kAddSub, facts::kReset, facts::kClock}) SetNumber(placed, pin, 5);
    SetText(placed, facts::kEntryText, "Eintrag");
    SetText(placed, facts::kFilePath, lineFile);
    placed.PrepareSimStart();
    if (!cycle.Call(refhost::EntryPoint::SimStart, placed, false)) return false;
    // Two steps of start-up delay, then the file is read (or created).
    for (int i = 0; i < 3; ++i) {
        if (!cycle.Step(placed)) return false;
    }
    if (!cycle.ExpectLines(placed, 0, "the start")) return false;
    SetNumber(placed, facts::kAddSub, 0);
    if (!cycle.Step(placed) || !cycle.ExpectLines(placed, 1, "an add")) return false;
    // Back to 5 before the -1, so the removal starts from the same input level as the add did: 5,
    // 0, 5, -1 gives counts 0, 1, then 0.
    SetNumber(placed, facts::kAddSub, 5);
    if (!cycle.Step(placed)) return false;
    SetNumber(placed, facts::kAddSub, -1);
    if (!cycle.Step(placed) || !cycle.ExpectLines(placed, 0, "a removal")) return false;

    // An instance number the module never saw in a SimStart: the error path,
    // which throws inside the module.
    PlacedInstance unknown("B", RawExtended::FromLongDouble(2));
    // This fills the instance's arrays but calls no entry point, so number 2 stays unknown to the
    // module.
    unknown.PrepareSimStart();
    unknown.PrepareStep();
    return cycle.Call(refhost::EntryPoint::CalculateEx, unknown, true, true);
}

}  // namespace

std::string RunCycle(const std::string& modulePath, const std::string& lineFile) {
    std::string failure;
    refhost::LoadedModule module;
    module.handle = LoadLibraryA(modulePath.c_str());
    if (module.handle == nullptr) return "LoadLibrary failed (error " + std::to_string(GetLastError()) + ")";
    module.path = modulePath;
    module.addresses = refhost::EntryAddresses(module.handle);
    for (refhost::EntryPoint entry : refhost::kEntryPoints) {
        // With several entry points missing, the last one is named, as each assignment replaces
        // the one before.
        if (module.Address(entry) == 0) failure = std::string("no entry point ") + refhost::EntryName(entry);
    }
    if (failure.empty()) {
        Cycle cycle(module, failure);
        // The result can be ignored: whatever made it false is already in the failure text.
        RunInstances(cycle, lineFile);
    }
    // FreeLibrary stands first in the condition so that it runs after a failed cycle too; its own
    // error is told only when no earlier one would be overwritten.
    if (!FreeLibrary(static_cast<HMODULE>(module.handle)) && failure.empty()) {
        failure = "FreeLibrary failed (error " + std::to_string(GetLastError()) + ")";
    }
    return failure;
}

}  // namespace mzb::loadcycles
