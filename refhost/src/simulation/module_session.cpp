/*
 * Loads and unloads the module by calling LoadLibraryA and FreeLibrary through the caller, and
 * reports what each step shows. The caller holds the record of the loaded module; this class adds
 * the last path, which Reload needs. Every load takes the same route through LoadModule: call,
 * attach, inspect, patch the imports, print. Pin queries are passed on to the functions that ask
 * them, and their answers are printed here.
 */
#include "refhost/src/simulation/module_session.h"

#include <windows.h>

#include "refhost/files/lines.h"
#include "refhost/src/calling/pe_image.h"
#include "refhost/src/calling/x87.h"
#include "refhost/src/simulation/pin_query.h"
#include "refhost/src/world/fake_clock.h"
#include "refhost/src/world/host_program.h"
#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

namespace {

// Here every exception is of kind Exception, as a system function has no error of its own to
// report. The inner parentheses build a std::string first, since two plain C strings cannot be
// added.
Notices CallNotices(const char* what, const CallOutcome& outcome) {
    Notices notices;
    if (outcome.raised)
        notices.push_back({NoticeKind::Exception, what + (": " + DescribeException(*outcome.exception))});
    for (const std::string& problem : outcome.problems)
        notices.push_back({NoticeKind::Contract, what + (": " + problem)});
    return notices;
}

}  // namespace

// Covers the case that Finish was not reached, for example after an exception. It frees the
// library directly, with no guarded call and no report; after Finish nothing is loaded and it does
// nothing.
ModuleSession::~ModuleSession() {
    if (caller_.loaded()) FreeLibrary(static_cast<HMODULE>(caller_.Detach()));
}

void ModuleSession::Finish() {
    if (!caller_.loaded()) return;
    report_.Info("end of scenario: unloading the module");
    UnloadModule();
}

void ModuleSession::LoadModule(const std::string& fullPath) {
    const CallOutcome outcome = caller_.CallSystem("LoadLibraryA", AddressOf(fullPath.c_str()));
    // Read at once, because later system calls may overwrite the thread's last error.
    const DWORD error = GetLastError();
    Notices notices = CallNotices("load", outcome);
    // After an exception EAX holds no result, so the load counts as failed.
    void* handle = outcome.raised ? nullptr : reinterpret_cast<void*>(static_cast<ULONG_PTR>(outcome.eax));
    if (handle == nullptr) {
        // Printed before the throw, or the notices would be lost. Nothing has been attached, so
        // loaded() stays false.
        caller_.Print(notices, "", "");
        throw SystemError("load " + fullPath, error);
    }
    // Attached before the inspection and patching, so that if one of them throws, the destructor
    // still has a handle to free.
    caller_.Attach(LoadedModule{handle, fullPath, EntryAddresses(handle)});
    lastModulePath_ = fullPath;
    report_.Info("loaded " + style_.Plain(fullPath));
    const Inspection inspection = InspectModule(handle, style_);
    for (const std::string& line : inspection.info) Inspected(line);
    for (const std::string& problem : inspection.problems) notices.push_back({NoticeKind::Contract, problem});
    // The patch goes into the loaded image, so each load needs it anew. The module's load code has
    // already run by now and was not affected by it.
    const bool patched = PatchImport(handle, "kernel32.dll", "GetLocalTime", fake_clock::Replacement());
    Inspected(patched ? "GetLocalTime import pointed at the host's clock" : "no GetLocalTime import");
    // Asked for on the command line, so shown whenever it is given.
    if (host_program::Answered()) {
        const bool answered = PatchImport(handle, "kernel32.dll", "GetModuleFileNameA", host_program::Replacement());
        report_.Info(answered ? "  GetModuleFileNameA import answers " + style_.Plain(host_program::AnsweredPath())
                              : "  no GetModuleFileNameA import");
    }
    Inspected("x87 control word after the load: " + x87::Shown(outcome.controlWord));
    caller_.Print(notices, "", "");
}

void ModuleSession::Inspected(const std::string& line) {
    if (inspect_) report_.Info("  " + line);
}

void ModuleSession::UnloadModule() {
    // Detach comes first: it throws when no module is loaded, and the module counts as gone even
    // if FreeLibrary raises.
    const std::uint32_t handle = AddressOf(caller_.Detach());
    const CallOutcome outcome = caller_.CallSystem("FreeLibrary", handle);
    report_.Info("unloaded; x87 control word after the unload: " + x87::Shown(outcome.controlWord));
    caller_.Print(CallNotices("unload", outcome), "", "");
}

void ModuleSession::Load(std::string_view path) {
    if (caller_.loaded()) throw ScenarioError("a module is loaded; unload it first");
    LoadModule(ResolvePath(path.empty() ? std::string_view(defaultModule_) : path, hostFolder_));
}

void ModuleSession::Unload() { UnloadModule(); }

void ModuleSession::Reload() {
    UnloadModule();
    // The stored path is already resolved, so this skips Load. If the load fails, the old module
    // stays unloaded.
    LoadModule(lastModulePath_);
}

void ModuleSession::Pins() {
    const PinCounts counts = AskPinCounts(caller_);
    report_.Info("NumInputs " + std::to_string(counts.inputs) + ", NumOutputs " + std::to_string(counts.outputs));
    caller_.Print(counts.notices, "", "");
    for (int channel = 0; channel < counts.inputs; ++channel) QueryPin(PinKind::Input, channel, false);
    for (int channel = 0; channel < counts.outputs; ++channel) QueryPin(PinKind::Output, channel, false);
}

void ModuleSession::QueryPin(PinKind kind, int channel, bool dump) {
    // Called only for its ScenarioError, which then comes before AskPinName draws any garbage.
    caller_.Module();
    const PinAnswer answer = AskPinName(caller_, style_, kind, channel, dump);
    // With a dump the answer holds two lines, and each is reported by itself.
    for (const Line& line : SplitLines(answer.line)) report_.Info(line.text);
    caller_.Print(answer.notices, "", "");
}

}  // namespace mzb::refhost
