/*
 * Carries out the commands of a scenario against a loaded module and reports what comes back.
 * Calls into the module go through GuardedCall; for its entry points CallEntry adds snapshots of
 * every instance before the call and a check of each afterwards. What a call did wrong is
 * collected as notices, which Print reports and counts. A module must be loaded before its entry
 * points are called, and an instance declared before it is started or stepped. File and child-host
 * commands are passed on to files_ and hosts_.
 */
#include "scenario_run.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "call_activity.h"
#include "fake_clock.h"
#include "host/error_code.h"
#include "pe_image.h"
#include "thread_check.h"
#include "x87.h"

namespace mzb::refhost {

namespace {

// What SimStart and a step may change in the instance they are called for.
const WritePermit kSimStartPermit{{6}, {2, 3}, false};
const WritePermit kStepPermit{{5, 6}, {0, 1, 2, 3, 4, 5}, true};

// One length byte and up to 255 characters.
constexpr std::size_t kPinNameSize = 256;
constexpr std::uint8_t kFirstFill = 0xEE;
// Differs from the first fill, so the two pin queries start from different buffer contents.
constexpr std::uint8_t kSecondFill = 0x11;

// Values a SimStop with garbage registers gets: no valid address among them.
constexpr std::uint32_t kGarbageEax = 0xDEADBEEF;
constexpr std::uint32_t kGarbageEdx = 0xBAADF00D;
constexpr std::uint32_t kGarbageEcx = 0x0BADC0DE;

// Keeps the low 32 bits, which is the whole address in a 32-bit process; the registers and stack
// arguments of a CallRequest take it in this form.
std::uint32_t AddressOf(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(pointer));
}

// kernel32.dll is present in every Windows process, so its handle can be asked for without loading
// it.
std::uint32_t SystemFunction(const char* name) {
    return AddressOf(reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

// Gives nullptr for an index without a label; ShowEntries then prints the index alone.
const char* EntryLabel(ArrayKind array, int index) {
    static const std::map<int, const char*> kInputs = {
        {0, "$E1"},       {1, "|Add/Sub"}, {2, "/RST"}, {3, "$WtDtZtPos"},
        {4, "maxZeilen"}, {5, "U/D"},      {6, "|CLK"}, {7, "$PfadDatei"},
    };
    static const std::map<int, const char*> kOutputs = {
        {0, "$LN0"}, {1, "$LN1"}, {2, "$LN2"}, {3, "$LN3"}, {4, "$LN4"}, {5, "istZeilen"}, {6, "FileReadOK"},
    };
    // Index 100 lies far from the rest, which a map holds without a gap to fill.
    static const std::map<int, const char*> kUser = {
        {0, "PrevAddSub"}, {1, "PrevReset"}, {2, "StartupCount"}, {3, "ReadyCount"},
        {4, "Position"},   {5, "PrevClock"}, {100, "InstanceNo"},
    };
    const std::map<int, const char*>& names = array == ArrayKind::Inputs    ? kInputs
                                              : array == ArrayKind::Outputs ? kOutputs
                                                                            : kUser;
    const auto found = names.find(index);
    return found == names.end() ? nullptr : found->second;
}

// The entries shown when a command names none. Those labelled with a '$' in EntryLabel are left
// out.
std::vector<int> DefaultEntries(ArrayKind array) {
    switch (array) {
    case ArrayKind::Inputs: return {1, 2, 4, 5, 6};
    case ArrayKind::Outputs: return {5, 6};
    case ArrayKind::User: return {0, 1, 2, 3, 4, 5, 100};
    }
    return {};
}

// The bytes a pin query wrote, judged against the buffer's fill byte.
std::size_t WrittenExtent(const GuardedBuffer& buffer, std::uint8_t fill) {
    // The end of the last byte that differs from the fill. Fill bytes before it count as written:
    // 03 41 42 43 followed by fill gives 4.
    std::size_t extent = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer.data()[i] != fill) extent = i + 1;
    }
    return extent;
}

// The program comes first and then the options that every child host gets.
std::vector<std::string> HostCommand(const RunSettings& settings) {
    std::vector<std::string> command = {settings.hostProgram};
    command.insert(command.end(), settings.childOptions.begin(), settings.childOptions.end());
    return command;
}

const char* WeekdayName(int day) {
    static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return (day >= 0 && day < 7) ? kNames[day] : "?";
}

}  // namespace

ScenarioRun::ScenarioRun(const RunSettings& settings, Report& report, const TextStyle& style)
    : settings_(settings),
      report_(report),
      style_(style),
      files_(settings.hostFolder, report, style),
      hosts_(HostCommand(settings), settings.hostFolder, report, style),
      controlWord_(settings.initialControlWord) {
    fake_clock::UseRealClock();
}

// Frees a module that is still loaded when the run ends without Finish, for instance after a
// ScenarioError. This is a plain call without checks or report; after Finish there is no module
// left to free.
ScenarioRun::~ScenarioRun() {
    if (module_) FreeLibrary(static_cast<HMODULE>(module_->handle));
    fake_clock::UseRealClock();
}

// The regular end of a scenario. The module goes last and through UnloadModule, so that its unload
// is still checked and reported.
void ScenarioRun::Finish() {
    hosts_.Finish();
    // An empty path means every held file.
    files_.Release("");
    if (module_) {
        report_.Info("end of scenario: unloading the module");
        UnloadModule();
    }
}

std::uint32_t ScenarioRun::Garbage() {
    // xorshift32: the same garbage in every run, so outputs stay comparable.
    garbageState_ ^= garbageState_ << 13;
    // The state must never be 0, because these shifts would then give 0 for good.
    garbageState_ ^= garbageState_ >> 17;
    garbageState_ ^= garbageState_ << 5;
    return garbageState_;
}

// An empty id means the current instance. The reference points into instances_, so it must not be
// kept across DeclareInstance, which can move the elements.
ScenarioRun::Placed& ScenarioRun::Instance(std::string_view id) {
    if (id.empty()) {
        if (instances_.empty()) throw ScenarioError("no instance declared");
        return instances_[current_];
    }
    for (Placed& placed : instances_) {
        if (placed.memory->id() == id) return placed;
    }
    throw ScenarioError("no instance \"" + std::string(id) + "\"");
}

// Without ids this is every instance in order of declaration. An id given twice is listed twice,
// and the instance is then called twice in each round.
std::vector<ScenarioRun::Placed*> ScenarioRun::Instances(const std::vector<std::string>& ids) {
    std::vector<Placed*> chosen;
    if (ids.empty()) {
        for (Placed& placed : instances_) chosen.push_back(&placed);
        if (chosen.empty()) throw ScenarioError("no instance declared");
    }
    for (const std::string& id : ids) chosen.push_back(&Instance(id));
    return chosen;
}

// Some callers ignore the result and use this only to end the scenario when no module is loaded.
const LoadedModule& ScenarioRun::Module() const {
    if (!module_) throw ScenarioError("no module loaded");
    return *module_;
}

std::size_t ScenarioRun::IdWidth() const {
    std::size_t width = 0;
    for (const Placed& placed : instances_) width = std::max(width, placed.memory->id().size());
    return width;
}

// Sorts an exception by its code. A foreign code gives a single Exception notice; the module's own
// code gives its message as an Error, and then a Contract notice for each way in which the
// exception departs from the agreed form.
ScenarioRun::Notices ScenarioRun::RaisedNotices(EntryPoint entry, const CaughtException& exception) const {
    Notices notices;
    const std::string name = EntryName(entry);
    if (exception.code != host::kErrorExceptionCode) {
        notices.push_back({NoticeKind::Exception, name + ": " + DescribeException(exception)});
        return notices;
    }
    // An empty message is reported as missing only if the first parameter is absent or 0;
    // otherwise it is an Error with an empty text.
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
    // The shown text is then only the beginning of the message.
    if (exception.messageCut) {
        notices.push_back({NoticeKind::Contract, name + ": the message is longer than " +
                                                     std::to_string(CaughtException::kMaxMessage - 1) +
                                                     " bytes; shown cut"});
    }
    return notices;
}

// Calls one entry point and returns all that was wrong with the call, in the order exception,
// problems of the call itself, changes to instance memory. The permit applies to the called
// instance alone; pass null for both when no instance may change.
ScenarioRun::Notices ScenarioRun::CallEntry(EntryPoint entry, CallRequest request, const Placed* called,
                                            const WritePermit* permit, CallOutcome& outcome) {
    Notices notices;
    const std::string name = EntryName(entry);
    request.target = Module().Address(entry);
    // The outcome stays as the caller passed it when there is nothing to call.
    if (request.target == 0) {
        notices.push_back({NoticeKind::Contract, name + " is not exported; not called"});
        return notices;
    }
    std::vector<HostInstance::Snapshot> before;
    // All instances are recorded, not just the called one, since the module could write into the
    // memory of another.
    for (const Placed& placed : instances_) before.push_back(placed.memory->TakeSnapshot());

    // Begin and End enclose the guarded call alone, so the snapshots and checks around it fall
    // outside.
    call_activity::Begin();
    outcome = GuardedCall(request, Conditions());
    call_activity::End();

    // Notices is still empty here, so the assignment loses nothing.
    if (outcome.raised) notices = RaisedNotices(entry, *outcome.exception);
    for (const std::string& problem : outcome.problems)
        notices.push_back({NoticeKind::Contract, name + ": " + problem});
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        Placed& placed = instances_[i];
        // Every other instance gets no permit at all. Comparing addresses works because the
        // caller's pointer refers to an element of instances_.
        const WritePermit* allowed = (&placed == called) ? permit : nullptr;
        for (const std::string& problem : placed.memory->CheckAfterCall(before[i], allowed)) {
            notices.push_back({NoticeKind::Contract, name + ": instance " + placed.memory->id() + ": " + problem});
        }
    }
    return notices;
}

void ScenarioRun::Print(const Notices& notices, const std::string& step, const std::string& instance) {
    for (const Notice& notice : notices) {
        // Only breaches and foreign exceptions count as problems. An Error is the module's regular
        // way to report, and Host concerns the host itself.
        if (notice.kind == NoticeKind::Contract || notice.kind == NoticeKind::Exception) ++problemCount_;
        report_.Notice(notice.kind, step, instance, notice.text);
    }
}

// Reads the outputs from the instance's memory as the call left them, so it has to run before the
// next call for that instance.
StepRow ScenarioRun::RowFor(const Placed& placed, const std::string& step) const {
    StepRow row;
    row.step = step;
    row.instance = placed.memory->id();
    // Output entries 5 and 6 are the ones labelled istZeilen and FileReadOK in EntryLabel.
    row.lineCount = FormatExtended(placed.memory->Entry(ArrayKind::Outputs, 5));
    row.ready = FormatExtended(placed.memory->Entry(ArrayKind::Outputs, 6));
    for (int slot = 0; slot < HostInstance::kTextOutputCount; ++slot) row.texts[slot] = placed.memory->SlotText(slot);
    return row;
}

void ScenarioRun::Announce(std::string_view commandText) { report_.Command(commandText); }

// The text comes from the scenario and may hold any bytes, so it is made readable first.
void ScenarioRun::Say(std::string_view text) { report_.Info(style_.Plain(text)); }

// Loads by calling LoadLibraryA through GuardedCall, so the module's own load code runs under the
// same conditions and checks as its entry points. A failed load is a host notice, not a
// ScenarioError: the scenario goes on without a module, and the next command that needs one ends
// it.
void ScenarioRun::LoadModule(const std::string& fullPath) {
    CallRequest request;
    request.target = SystemFunction("LoadLibraryA");
    // The function takes its argument from the stack, so the registers may hold anything.
    request.eax = Garbage();
    request.edx = Garbage();
    request.ecx = Garbage();
    // Points into fullPath, which has to stay unchanged until the call has returned.
    request.stackArgs = {AddressOf(fullPath.c_str())};
    const CallOutcome outcome = GuardedCall(request, Conditions());
    // Read straight after the call, before other system calls can replace the value.
    const DWORD error = GetLastError();
    Notices notices;
    if (outcome.raised) notices.push_back({NoticeKind::Exception, "load: " + DescribeException(*outcome.exception)});
    for (const std::string& problem : outcome.problems) notices.push_back({NoticeKind::Contract, "load: " + problem});
    // The handle is returned in EAX, which means nothing if the call ended in an exception.
    void* handle = outcome.raised ? nullptr : reinterpret_cast<void*>(static_cast<ULONG_PTR>(outcome.eax));
    if (handle == nullptr) {
        Print(notices, "", "");
        report_.Notice(NoticeKind::Host, "", "",
                       "cannot load " + style_.Plain(fullPath) + " (error " + std::to_string(error) + ")");
        return;
    }
    module_ = LoadedModule{handle, fullPath, EntryAddresses(handle)};
    // Set only after a successful load, so Reload has a path that worked before. On a reload
    // fullPath refers to this very string, and std::string allows assigning it to itself.
    lastModulePath_ = fullPath;
    report_.Info("loaded " + style_.Plain(fullPath));
    const Inspection inspection = InspectModule(handle, style_);
    for (const std::string& line : inspection.info) report_.Info("  " + line);
    for (const std::string& problem : inspection.problems) notices.push_back({NoticeKind::Contract, problem});
    // Done after the load has returned, so code that the module ran while loading still had the
    // original import.
    const bool patched = PatchImport(handle, "kernel32.dll", "GetLocalTime", fake_clock::Replacement());
    report_.Info(patched ? "  GetLocalTime import pointed at the host's clock" : "  no GetLocalTime import");
    report_.Info("  x87 control word after the load: " + x87::Shown(outcome.controlWord));
    // Comes last, so the breaches appear below the description of the module.
    Print(notices, "", "");
}

// The counterpart of LoadModule, with FreeLibrary called under the same guard. The caller makes
// sure that a module is loaded, since the handle is read without a check.
void ScenarioRun::UnloadModule() {
    CallRequest request;
    request.target = SystemFunction("FreeLibrary");
    request.eax = Garbage();
    request.edx = Garbage();
    request.ecx = Garbage();
    request.stackArgs = {AddressOf(module_->handle)};
    // Comes after the handle has been read and before the call: whatever the call does, the
    // destructor will not free the module a second time.
    module_.reset();
    const CallOutcome outcome = GuardedCall(request, Conditions());
    Notices notices;
    if (outcome.raised) notices.push_back({NoticeKind::Exception, "unload: " + DescribeException(*outcome.exception)});
    for (const std::string& problem : outcome.problems) notices.push_back({NoticeKind::Contract, "unload: " + problem});
    report_.Info("unloaded; x87 control word after the unload: " + x87::Shown(outcome.controlWord));
    Print(notices, "", "");
}

// One module at a time; an empty path stands for the default module of the settings.
void ScenarioRun::Load(std::string_view path) {
    if (module_) throw ScenarioError("a module is loaded; unload it first");
    LoadModule(ResolvePath(path.empty() ? std::string_view(settings_.defaultModule) : path, settings_.hostFolder));
}

void ScenarioRun::Unload() {
    Module();
    UnloadModule();
}

// Instances are left alone, so their arrays carry over to the freshly loaded module.
void ScenarioRun::Reload() {
    Module();
    UnloadModule();
    LoadModule(lastModulePath_);
}

// Asks for one pin name twice, with different buffer fills and different upper bits in EAX, and
// compares the answers. Returns the line to show, which holds line breaks if a dump is asked for,
// and adds the breaches to notices.
std::string ScenarioRun::AskPinName(PinKind kind, int channel, bool dump, Notices& notices) {
    const EntryPoint entry = kind == PinKind::Input ? EntryPoint::InputName : EntryPoint::OutputName;
    GuardedBuffer first(kPinNameSize);
    GuardedBuffer second(kPinNameSize);
    std::memset(first.data(), kFirstFill, first.size());
    std::memset(second.data(), kSecondFill, second.size());

    CallRequest request;
    // The channel sits in the low byte under random upper bits: 0x12345678 with channel 3 becomes
    // 0x12345603. A channel above 255 would spill into the upper bits.
    request.eax = (Garbage() & 0xFFFFFF00u) | static_cast<std::uint32_t>(channel);
    request.edx = AddressOf(first.data());
    request.ecx = Garbage();
    CallOutcome outcome;
    Notices found = CallEntry(entry, request, nullptr, nullptr, outcome);
    // The same channel, now with the upper 24 bits zero.
    request.eax = static_cast<std::uint32_t>(channel);
    request.edx = AddressOf(second.data());
    Notices again = CallEntry(entry, request, nullptr, nullptr, outcome);
    found.insert(found.end(), again.begin(), again.end());

    const std::string name = EntryName(entry);
    for (const GuardedBuffer* buffer : {&first, &second}) {
        // Writes beyond the 256 bytes are looked for in both buffers, since either call may
        // overrun.
        if (const auto damage = buffer->GuardDamage()) {
            found.push_back({NoticeKind::Contract, name + ": wrote " + std::to_string(*damage) +
                                                       " byte(s) past the end of the 256-byte name buffer"});
        }
    }
    // Byte 0 is the length byte, so the text starts at byte 1. It is as long as the bytes found
    // written, not as long as the length byte claims.
    auto describe = [this](const GuardedBuffer& buffer, std::size_t extent) {
        if (extent == 0) return std::string("nothing written");
        const auto* bytes = reinterpret_cast<const char*>(buffer.data());
        return style_.Quoted(std::string_view(bytes + 1, extent - 1)) + " (" + std::to_string(extent) + " bytes)";
    };
    const std::size_t extent = WrittenExtent(first, kFirstFill);
    const std::string shown = describe(first, extent);
    const std::string clean = describe(second, WrittenExtent(second, kSecondFill));
    // Compares the shown forms, so a difference in either the text or the extent is noticed.
    if (clean != shown) {
        found.push_back({NoticeKind::Contract, name + ": with the upper 24 bits of EAX zero it writes " + clean +
                                                   " instead: the channel is not the low byte alone"});
    }
    // For ABC four bytes are written and the length byte must be 3.
    if (extent > 0 && first.data()[0] != extent - 1) {
        found.push_back({NoticeKind::Contract, name + ": length byte " + std::to_string(first.data()[0]) + " but " +
                                                   std::to_string(extent) + " bytes written"});
    }
    std::string line = (kind == PinKind::Input ? "input " : "output ") + std::to_string(channel) + ": " + shown;
    if (dump) {
        line += "\n    buffer";
        // The first 16 bytes are shown, whether written or still fill.
        for (std::size_t i = 0; i < 16; ++i) {
            // Room for a space, two hex digits and the closing zero.
            char byte[4];
            std::snprintf(byte, sizeof byte, " %02X", first.data()[i]);
            line += byte;
        }
    }
    // Both calls tend to break the contract alike: each breach once.
    for (const Notice& notice : found) {
        // Equal means the same kind and the same text; notices that the caller passed in count
        // too.
        const bool seen = std::any_of(notices.begin(), notices.end(), [&notice](const Notice& other) {
            return other.kind == notice.kind && other.text == notice.text;
        });
        if (!seen) notices.push_back(notice);
    }
    return line;
}

// Asks for both pin counts and then for the name of every pin the module claims to have.
void ScenarioRun::Pins() {
    CallRequest request;
    request.eax = Garbage();
    request.edx = Garbage();
    request.ecx = Garbage();
    CallOutcome outcome;
    Notices notices = CallEntry(EntryPoint::NumInputs, request, nullptr, nullptr, outcome);
    // The count is the low byte of EAX. An exception counts as no pins, so no names are asked for.
    const int inputs = outcome.raised ? 0 : static_cast<int>(outcome.eax & 0xFF);
    request.eax = Garbage();
    Notices more = CallEntry(EntryPoint::NumOutputs, request, nullptr, nullptr, outcome);
    const int outputs = outcome.raised ? 0 : static_cast<int>(outcome.eax & 0xFF);
    notices.insert(notices.end(), more.begin(), more.end());
    report_.Info("NumInputs " + std::to_string(inputs) + ", NumOutputs " + std::to_string(outputs));
    Print(notices, "", "");
    for (int channel = 0; channel < inputs; ++channel) QueryPin(PinKind::Input, channel, false);
    for (int channel = 0; channel < outputs; ++channel) QueryPin(PinKind::Output, channel, false);
}

void ScenarioRun::QueryPin(PinKind kind, int channel, bool dump) {
    Module();
    Notices notices;
    const std::string line = AskPinName(kind, channel, dump, notices);
    // Each line goes out by itself, because a report expects one line per Info; a dump gives two.
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = line.find('\n', start);
        report_.Info(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    Print(notices, "", "");
}

// Adds an instance and makes it the current one. Without a number it gets the count of those
// declared before it: 0 for the first, 1 for the second.
void ScenarioRun::DeclareInstance(std::string_view id, const std::optional<RawExtended>& number) {
    for (const Placed& placed : instances_) {
        if (placed.memory->id() == id) throw ScenarioError("instance \"" + std::string(id) + "\" exists already");
    }
    const RawExtended instanceNo =
        number ? *number : RawExtended::FromLongDouble(static_cast<long double>(instances_.size()));
    instances_.push_back(Placed{std::make_unique<HostInstance>(std::string(id), instanceNo)});
    current_ = instances_.size() - 1;
}

void ScenarioRun::UseInstance(std::string_view id) {
    Placed& chosen = Instance(id);
    // The distance from the start of the vector is the index, as the reference is to one of its
    // elements.
    current_ = static_cast<std::size_t>(&chosen - instances_.data());
}

void ScenarioRun::SetInputs(std::string_view id, const std::vector<InputAssignment>& inputs) {
    Placed& placed = Instance(id);
    // Taken by copy, so the placeholder is expanded in the copy and the parsed command stays as
    // written for the next round of a repeat.
    for (InputAssignment input : inputs) {
        if (input.isText) input.text = ExpandHostPlaceholder(input.text, settings_.hostFolder);
        placed.memory->SetInput(input);
    }
}

void ScenarioRun::SetEntry(std::string_view id, ArrayKind array, int index, const RawExtended& value) {
    Instance(id).memory->SetEntry(array, index, value);
}

void ScenarioRun::SetSlot(std::string_view id, int index, bool null) { Instance(id).memory->SetSlotNull(index, null); }

void ScenarioRun::ShowEntries(std::string_view id, ArrayKind array, const std::vector<int>& indexes) {
    const Placed& placed = Instance(id);
    // Both branches give a vector of their own here, which the loop keeps alive until it ends.
    for (int index : indexes.empty() ? DefaultEntries(array) : indexes) {
        std::string line = placed.memory->id() + " " + ArrayName(array) + " " + std::to_string(index);
        if (const char* label = EntryLabel(array, index)) line += std::string(" ") + label;
        line += " = " + FormatExtended(placed.memory->Entry(array, index));
        report_.Info(line);
    }
}

void ScenarioRun::SimStart(const std::vector<std::string>& ids) {
    Module();
    // Chosen before the header is printed, so an unknown id ends the scenario without an empty
    // table.
    const std::vector<Placed*> chosen = Instances(ids);
    report_.BeginRows(IdWidth());
    for (Placed* placed : chosen) {
        // Step numbers start over, so the next step of this instance is 1.
        placed->steps = 0;
        HostInstance& memory = *placed->memory;
        memory.PrepareSimStart();
        CallRequest request;
        // The three arrays travel in EAX, EDX and ECX, in the order inputs, outputs, user.
        request.eax = AddressOf(memory.ArrayAddress(ArrayKind::Inputs));
        request.edx = AddressOf(memory.ArrayAddress(ArrayKind::Outputs));
        request.ecx = AddressOf(memory.ArrayAddress(ArrayKind::User));
        CallOutcome outcome;
        const Notices notices = CallEntry(EntryPoint::SimStart, request, placed, &kSimStartPermit, outcome);
        // The row comes before its notices, so they read as remarks on the line above.
        report_.Row(RowFor(*placed, "start"));
        Print(notices, "start", memory.id());
    }
}

// Calls each chosen instance once per round, so all of them finish one step before any starts the
// next. The same instances are used for every round.
void ScenarioRun::Step(int count, bool brief, const std::vector<std::string>& ids) {
    Module();
    const std::vector<Placed*> chosen = Instances(ids);
    report_.BeginRows(IdWidth());
    for (int step = 1; step <= count; ++step) {
        for (Placed* placed : chosen) {
            // Counts on over several step commands: two commands of 3 steps give the numbers 1 to
            // 6.
            ++placed->steps;
            HostInstance& memory = *placed->memory;
            memory.PrepareStep();
            CallRequest request;
            request.eax = AddressOf(memory.ArrayAddress(ArrayKind::Inputs));
            request.edx = AddressOf(memory.ArrayAddress(ArrayKind::Outputs));
            request.ecx = AddressOf(memory.ArrayAddress(ArrayKind::User));
            // The table of text slots is the fourth argument and goes on the stack, as the three
            // registers are taken.
            request.stackArgs = {AddressOf(memory.SlotTable())};
            CallOutcome outcome;
            const Notices notices = CallEntry(EntryPoint::CalculateEx, request, placed, &kStepPermit, outcome);
            // In brief mode a row appears only for the last round or where there is a notice: with
            // 100 steps and a breach in step 40, rows 40 and 100 are shown. The skipped calls are
            // still made and checked.
            if (brief && step != count && notices.empty()) continue;
            const std::string number = std::to_string(placed->steps);
            report_.Row(RowFor(*placed, number));
            Print(notices, number, memory.id());
        }
    }
}

// A single call for the whole module, not one per instance. No permit is passed, so a change in
// any instance's memory is reported.
void ScenarioRun::SimStop(bool garbage) {
    Module();
    CallRequest request;
    if (garbage) {
        request.eax = kGarbageEax;
        request.edx = kGarbageEdx;
        request.ecx = kGarbageEcx;
    } else if (!instances_.empty()) {
        // The arrays of the current instance; without instances the request keeps its initial
        // register values.
        HostInstance& memory = *instances_[current_].memory;
        request.eax = AddressOf(memory.ArrayAddress(ArrayKind::Inputs));
        request.edx = AddressOf(memory.ArrayAddress(ArrayKind::Outputs));
        request.ecx = AddressOf(memory.ArrayAddress(ArrayKind::User));
    }
    CallOutcome outcome;
    const Notices notices = CallEntry(EntryPoint::SimStop, request, nullptr, nullptr, outcome);
    report_.Info("SimStop returned");
    Print(notices, "", "");
}

void ScenarioRun::SetControlWord(std::uint16_t word) { controlWord_ = word; }

void ScenarioRun::SetStackOffset(int offset) { stackOffset_ = offset; }

// Starts a new thread while modules may be loaded and compares its x87 control word with the one
// recorded in the settings. It needs no module and calls no entry point.
void ScenarioRun::CheckNewThread() {
    const NewThreadControlWord now = ObserveNewThread(settings_.hostFolder);
    const NewThreadControlWord& fresh = settings_.freshThread;
    auto shown = [](const std::optional<std::uint16_t>& word) { return word ? x87::Shown(*word) : "unseen"; };
    report_.Info("a new thread starts with x87 control word " + x87::Shown(now.inRoutine) + " and has " +
                 shown(now.afterAttach) + " after the modules' thread-attach code (without a module: " +
                 x87::Shown(fresh.inRoutine) + " and " + shown(fresh.afterAttach) + ")");
    Notices notices;
    // The words after the attach code are compared only if both were seen; a missing one is no
    // breach.
    if (!x87::SameControl(now.inRoutine, fresh.inRoutine) ||
        (now.afterAttach && fresh.afterAttach && !x87::SameControl(*now.afterAttach, *fresh.afterAttach))) {
        notices.push_back({NoticeKind::Contract, "a loaded module changes the x87 control word of new threads"});
    }
    Print(notices, "", "");
}

void ScenarioRun::SayClock() {
    SYSTEMTIME now{};
    // Goes through the replacement function, so the line shows what the module itself would read.
    reinterpret_cast<void(WINAPI*)(LPSYSTEMTIME)>(const_cast<void*>(fake_clock::Replacement()))(&now);
    char text[64];
    std::snprintf(text, sizeof text, "clock %04u-%02u-%02u %02u:%02u:%02u.%03u (%s)", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, WeekdayName(now.wDayOfWeek));
    report_.Info(text);
}

void ScenarioRun::ClockSet(const ClockReading& reading) {
    fake_clock::Set(reading);
    SayClock();
}

void ScenarioRun::ClockAdvance(std::int64_t milliseconds) {
    fake_clock::Advance(milliseconds);
    SayClock();
}

void ScenarioRun::ClockReal() { fake_clock::UseRealClock(); }

void ScenarioRun::WriteBytes(std::string_view path, std::string_view bytes) { files_.Write(path, bytes); }
void ScenarioRun::DumpFile(std::string_view path) { files_.Dump(path); }
void ScenarioRun::DeletePath(std::string_view path) { files_.Delete(path); }
void ScenarioRun::MakeFolder(std::string_view path) { files_.MakeFolder(path); }
void ScenarioRun::RemoveFolder(std::string_view path) { files_.RemoveFolder(path); }

void ScenarioRun::ListFolder(std::string_view path, ListMasking masking) {
    // Auto masks while the real clock runs and leaves the list unmasked under a fake clock; the
    // other two modes decide regardless of the clock.
    const bool mask = masking == ListMasking::Masked || (masking == ListMasking::Auto && !fake_clock::IsFake());
    files_.List(path, mask);
}

void ScenarioRun::Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) {
    files_.Hold(path, mode, timing);
}
void ScenarioRun::Release(std::string_view path) { files_.Release(path); }
void ScenarioRun::ShowHolds() { files_.ShowHolds(); }
void ScenarioRun::SetReadOnly(std::string_view path, bool readOnly) { files_.SetReadOnly(path, readOnly); }

// The :: is needed, as the plain name would find this member and never return.
void ScenarioRun::Sleep(std::int64_t milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

void ScenarioRun::Spawn(std::string_view id, std::string_view scenario, const std::vector<std::string>& options) {
    hosts_.Spawn(id, scenario, options);
}
void ScenarioRun::Kill(std::string_view id, const KillTiming& timing) { hosts_.Kill(id, timing); }
void ScenarioRun::Join(std::string_view id, std::optional<std::int64_t> withinMs) { hosts_.Join(id, withinMs); }

}  // namespace mzb::refhost
