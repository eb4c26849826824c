/*
 * Runs entry points of the loaded module, and system functions, through GuardedCall and turns each
 * outcome into notices. CallEntry takes the address from Module(), takes a snapshot of every
 * placed instance, makes the call and then compares the memory. Both kinds of call use the control
 * word and stack offset set last, and draw register garbage from one shared state. Notices are
 * only collected here; a breach counts as a problem once it is handed to Print.
 */
#include "refhost/src/simulation/module_caller.h"

#include <windows.h>

#include "host/error_code.h"
#include "refhost/src/calling/call_activity.h"
#include "refhost/src/calling/x87.h"

namespace mzb::refhost {

// Starts a thread now and compares it with the values taken without a module. The word after
// thread attach can be unseen on either side; it is then shown as such and left out of the
// comparison, so only two known values can yield a breach.
void ModuleCaller::CheckNewThread() {
    const NewThreadControlWord now = ObserveNewThread(hostFolder_);
    const NewThreadControlWord& fresh = freshThread_;
    auto shown = [](const std::optional<std::uint16_t>& word) { return word ? x87::Shown(*word) : "unseen"; };
    report_.Info("a new thread starts with x87 control word " + x87::Shown(now.inRoutine) + " and has " +
                 shown(now.afterAttach) + " after the modules' thread-attach code (without a module: " +
                 x87::Shown(fresh.inRoutine) + " and " + shown(fresh.afterAttach) + ")");
    Notices notices;
    if (!x87::SameControl(now.inRoutine, fresh.inRoutine) ||
        (now.afterAttach && fresh.afterAttach && !x87::SameControl(*now.afterAttach, *fresh.afterAttach))) {
        notices.push_back({NoticeKind::Contract, "a loaded module changes the x87 control word of new threads"});
    }
    Print(notices, "", "");
}

const LoadedModule& ModuleCaller::Module() const {
    if (!module_) throw ScenarioError("no module loaded");
    return *module_;
}

// The handle is copied before the reset, which destroys the object Module() refers to. The library
// itself stays loaded: the caller now owns the handle and has to free it.
void* ModuleCaller::Detach() {
    void* handle = Module().handle;
    module_.reset();
    return handle;
}

// Each step can be undone, so a state that starts nonzero never becomes 0, where it would stick.
// Every draw moves the sequence on: an added or dropped call changes all later garbage.
std::uint32_t ModuleCaller::Garbage() {
    // xorshift32: the same garbage in every run, so outputs stay comparable.
    garbageState_ ^= garbageState_ << 13;
    garbageState_ ^= garbageState_ >> 17;
    garbageState_ ^= garbageState_ << 5;
    return garbageState_;
}

// Separate statements fix the order of the draws; as arguments of one call their order would be
// unspecified.
CallRequest ModuleCaller::GarbageRequest() {
    CallRequest request;
    request.eax = Garbage();
    request.edx = Garbage();
    request.ecx = Garbage();
    return request;
}

// Does not touch Module(), so it also works before a module is attached, which loading one relies
// on. Unlike CallEntry it takes no memory snapshots.
CallOutcome ModuleCaller::CallSystem(const char* function, std::uint32_t argument) {
    CallRequest request = GarbageRequest();
    request.target =
        AddressOf(reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), function)));
    request.stackArgs = {argument};
    return GuardedCall(request, Conditions());
}

Notices ModuleCaller::RaisedNotices(EntryPoint entry, const CaughtException& exception) const {
    Notices notices;
    const std::string name = EntryName(entry);
    // Any other code is not the module's own way to report an error, so the checks on message,
    // flags and parameters below do not apply to it.
    if (exception.code != host::kErrorExceptionCode) {
        notices.push_back({NoticeKind::Exception, name + ": " + DescribeException(exception)});
        return notices;
    }
    // The count is tested first so that parameters[0] is read only when it exists. An exception
    // with 0 parameters and no text gets two notices, this one and the one on the parameter count.
    if (exception.messageLength == 0 && (exception.parameterCount < 1 || exception.parameters[0] == 0)) {
        notices.push_back({NoticeKind::Contract, name + ": the module's exception carries no message"});
    } else {
        notices.push_back({NoticeKind::Error, std::string(exception.message, exception.messageLength)});
    }
    if ((exception.flags & EXCEPTION_NONCONTINUABLE) == 0) {
        notices.push_back({NoticeKind::Contract, name + ": the module's exception is raised as continuable"});
    }
    if (exception.parameterCount != 1) {
        notices.push_back({NoticeKind::Contract, name + ": the module's exception carries " +
                                                     std::to_string(exception.parameterCount) + " parameters, not 1"});
    }
    if (exception.messageCut) {
        notices.push_back({NoticeKind::Contract, name + ": the message is longer than " +
                                                     std::to_string(CaughtException::kMaxMessage - 1) +
                                                     " bytes; shown cut"});
    }
    return notices;
}

// For an entry that is not exported it returns before `outcome` is written, so the caller keeps
// what it passed in. `called` must point into the instance list itself, since it is matched by
// address.
Notices ModuleCaller::CallEntry(EntryPoint entry, CallRequest request, const PlacedInstance* called,
                                const facts::CallWrites* writes, CallOutcome& outcome) {
    Notices notices;
    const std::string name = EntryName(entry);
    request.target = Module().Address(entry);
    if (request.target == 0) {
        notices.push_back({NoticeKind::Contract, name + " is not exported; not called"});
        return notices;
    }
    std::vector<PlacedInstance>& instances = instances_.all();
    std::vector<hostmodel::HostMemory::Snapshot> before;
    // before[i] belongs to instances[i], so the list must not change until the comparison below is
    // done.
    for (const PlacedInstance& placed : instances) before.push_back(placed.memory.TakeSnapshot());

    call_activity::Begin();
    outcome = GuardedCall(request, Conditions());
    call_activity::End();

    // This assigns instead of appending, so it has to come before the loops that add to the list.
    if (outcome.raised) notices = RaisedNotices(entry, *outcome.exception);
    for (const std::string& problem : outcome.problems)
        notices.push_back({NoticeKind::Contract, name + ": " + problem});
    for (std::size_t i = 0; i < instances.size(); ++i) {
        PlacedInstance& placed = instances[i];
        // With three instances and `called` pointing at the second, only the second gets `writes`;
        // the other two are checked with nullptr. A null `called`, as in the pin queries, matches
        // none.
        const facts::CallWrites* allowed = (&placed == called) ? writes : nullptr;
        for (const std::string& problem : placed.memory.CheckAfterCall(before[i], allowed)) {
            notices.push_back({NoticeKind::Contract, name + ": instance " + placed.id + ": " + problem});
        }
    }
    return notices;
}

void ModuleCaller::Print(const Notices& notices, const std::string& step, const std::string& instance) {
    for (const Notice& notice : notices) {
        // The module's own error is shown but not counted: two Contract notices and one Error
        // raise the count by 2.
        if (notice.kind == NoticeKind::Contract || notice.kind == NoticeKind::Exception) ++problemCount_;
        report_.Notice(notice.kind, step, instance, notice.text);
    }
}

}  // namespace mzb::refhost
