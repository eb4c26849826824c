#include "step/component.h"

#include <optional>
#include <string>
#include <utility>

#include "base/component_facts.h"
#include "base/levels.h"
#include "linefile/line_file.h"
#include "linefile/location.h"
#include "linefile/operations.h"
#include "platform/waiting.h"
#include "step/display_window.h"

namespace mzb::step {

namespace {

constexpr Extended kStartupSteps = 2.0L;  // steps of delay before the first step
constexpr Extended kStartupDone = 3.0L;
constexpr Extended kReadySteps = 3.0L;  // steps after a file operation until ready again
constexpr Extended kAddFloor = 0.0L;
constexpr Extended kRemoveFloor = -5.0L;
constexpr Extended kRemoveCeiling = -0.1L;

// One step of one instance; lives for the call only.
class Step {
public:
    Step(const InstanceCall& call, DisplayTexts& texts, const Services& services)
        : in_(call.inputs),
          out_(call.outputs),
          user_(call.user),
          slots_(call.slots),
          texts_(texts),
          services_(services),
          budget_(services.files) {}

    void Run() {
        SignalReadiness();
        if (!PassStartup()) return;
        Navigate();
        HandleReset();
        HandleAdd();
        HandleRemove();
        ShowDisplayWindow();
    }

private:
    // FileReadOK is set from the count before this step's file operation.
    void SignalReadiness() {
        const Extended count = user_.Get(facts::kReadyCount.index);
        if (Less(count, kReadySteps)) {
            user_.Set(facts::kReadyCount.index, count + 1.0L);
            out_.Set(facts::kReady.channel, kLow);
        } else {
            out_.Set(facts::kReady.channel, kHigh);
        }
    }

    // False during the start-up delay, which touches nothing else.
    bool PassStartup() {
        const Extended count = user_.Get(facts::kStartupCount.index);
        if (Less(count, kStartupSteps)) {
            user_.Set(facts::kStartupCount.index, count + 1.0L);
            return false;
        }
        if (Equal(count, kStartupSteps)) RunFirstStep();
        return true;
    }

    void RunFirstStep() {
        linefile::LineList lines = EnsureLineFile();
        user_.Set(facts::kPosition.index, lines.EntryCount());
        out_.Set(facts::kLineCount.channel, lines.EntryCount());
        FinishFileOperation(std::move(lines));
        user_.Set(facts::kStartupCount.index, kStartupDone);
    }

    // A failed first step ends the step before the edge inputs are
    // recorded; they are recorded all the same, but for a fall that waits,
    // so that a press in the steps around the failure is seen once the
    // file can be had, as after any other failed operation.
    linefile::LineList EnsureLineFile() {
        try {
            return linefile::EnsureAndReadLines(services_.files, Resolve().lineFilePath, budget_);
        } catch (...) {
            RecordInputsButWaitingFalls();
            throw;
        }
    }

    void RecordInputsButWaitingFalls() {
        if (!ClockEdge()) user_.Copy(facts::kPrevClock.index, in_, facts::kClock.channel);
        if (!ResetEdge()) user_.Copy(facts::kPrevReset.index, in_, facts::kReset.channel);
        if (!AddEdge() && !RemoveEdge()) user_.Copy(facts::kPrevAddSub.index, in_, facts::kAddSub.channel);
    }

    void Navigate() {
        if (ClockEdge()) StepPosition();
        user_.Copy(facts::kPrevClock.index, in_, facts::kClock.channel);
    }

    // Never past the last entry that "istZeilen" announces, never onto the title line.
    void StepPosition() {
        reloadWindow_ = true;
        const Extended position = user_.Get(facts::kPosition.index);
        if (IsHigh(in_.Get(facts::kUpDown.channel))) {
            const std::int64_t last = RoundToInt64OrRangeError(out_.Get(facts::kLineCount.channel));
            if (Less(position, static_cast<Extended>(last))) user_.Set(facts::kPosition.index, position + 1.0L);
        } else if (Greater(position, 1.0L)) {
            user_.Set(facts::kPosition.index, position - 1.0L);
        }
    }

    void HandleReset() {
        if (ResetEdge()) RunResetSequence();
        user_.Copy(facts::kPrevReset.index, in_, facts::kReset.channel);
    }

    void RunResetSequence() {
        const platform::LocalTime reading = services_.clock.Now();  // one reading for the whole name
        const FileInputs& file = Resolve();
        linefile::Outcome outcome =
            linefile::ArchiveAndClear(services_.files, file.lineFilePath, reading, services_.settings, budget_);
        if (outcome.archived) out_.Set(facts::kLineCount.channel, outcome.entries);
        ForgetWindow();
        user_.Set(facts::kPosition.index, 0);
        FinishFileOperation(std::move(outcome.lines));
    }

    // The texts of the window before a file was cut.
    void ForgetWindow() { texts_.EmptyAll(); }

    bool ClockEdge() const {
        return LessOrEqual(in_.Get(facts::kClock.channel), kThreshold) && IsHigh(user_.Get(facts::kPrevClock.index));
    }

    bool ResetEdge() const {
        return Less(in_.Get(facts::kReset.channel), kThreshold) && IsHigh(user_.Get(facts::kPrevReset.index));
    }

    bool AddEdge() const {
        const Extended value = in_.Get(facts::kAddSub.channel);
        return GreaterOrEqual(value, kAddFloor) && Less(value, kThreshold) &&
               IsHigh(user_.Get(facts::kPrevAddSub.index));
    }

    bool RemoveEdge() const {
        const Extended value = in_.Get(facts::kAddSub.channel);
        return GreaterOrEqual(value, kRemoveFloor) && Less(value, kRemoveCeiling) &&
               IsHigh(user_.Get(facts::kPrevAddSub.index));
    }

    // A full file is archived and cut first, in the same operation: the
    // step then is as after a reset and an add.
    void HandleAdd() {
        if (!AddEdge()) return;
        const platform::LocalTime reading = services_.clock.Now();  // one reading for the whole entry
        const std::int32_t lineLimit = in_.RoundedSumToInt32(facts::kMaxLines.channel, 1);
        const FileInputs& file = Resolve();
        const linefile::NewEntry entry{file.entryText, slots_.Read(facts::kStampMask.channel)};
        linefile::Outcome outcome = linefile::AppendEntry(services_.files, file.lineFilePath, lineLimit, entry, reading,
                                                          services_.settings, budget_);
        if (outcome.archived) {
            ForgetWindow();
            user_.Copy(facts::kPrevReset.index, in_, facts::kReset.channel);
        }
        ShowChange(std::move(outcome));
    }

    void HandleRemove() {
        if (RemoveEdge()) {
            const FileInputs& file = Resolve();
            ShowChange(linefile::RemoveLastEntry(services_.files, file.lineFilePath, budget_));
        }
        user_.Copy(facts::kPrevAddSub.index, in_, facts::kAddSub.channel);
    }

    // Only once the change is written: after a failure the count and the
    // position still show the file as it is. The position goes to the last
    // line of the list that was written.
    void ShowChange(linefile::Outcome outcome) {
        out_.Set(facts::kLineCount.channel, outcome.entries);
        user_.Set(facts::kPosition.index, outcome.entries);
        FinishFileOperation(std::move(outcome.lines));
    }

    // The window shows the file as this step's last operation left it, or
    // as a new read finds it after a clock step alone.
    void ShowDisplayWindow() {
        const std::int32_t windowEnd = user_.RoundedSumToInt32(facts::kPosition.index, 1);
        if (reloadWindow_) {
            if (!fileLines_) fileLines_ = linefile::ReadLines(services_.files, Resolve().lineFilePath, budget_);
            ShowFileWindow(texts_, windowEnd, *fileLines_, out_);
        }
        CopyWindowTexts(texts_, slots_);
    }

    const FileInputs& Resolve() {
        if (!fileInputs_) fileInputs_ = ReadFileInputs(slots_, user_, services_.hostFolder);
        return *fileInputs_;
    }

    // The lines are those the file holds now; the window is shown from them
    // instead of reading the file once more.
    void FinishFileOperation(linefile::LineList lines) {
        user_.Set(facts::kReadyCount.index, 0);
        reloadWindow_ = true;
        fileLines_ = std::move(lines);
    }

    ValueArray in_, out_, user_;
    TextSlots slots_;
    DisplayTexts& texts_;
    const Services& services_;
    platform::WaitBudget budget_;  // one for all that the step waits for
    bool reloadWindow_ = false;
    std::optional<FileInputs> fileInputs_;
    std::optional<linefile::LineList> fileLines_;  // the file after this step's last operation
};

}  // namespace

FileInputs ReadFileInputs(const TextSlots& slots, const ValueArray& user, std::string_view hostFolder) {
    const std::int32_t instance = user.RoundedToInt32(facts::kInstanceNo.index);
    return FileInputs{std::string(slots.Read(facts::kEntryText.channel)),
                      linefile::LineFilePathFor(slots.Read(facts::kFilePath.channel), instance, hostFolder)};
}

void SimStart(InstanceTable& table, const ValueArray& outputs, const ValueArray& user) {
    outputs.Set(facts::kReady.channel, kHigh);
    user.Set(facts::kStartupCount.index, 0);
    user.Set(facts::kReadyCount.index, 0);
    const std::int32_t instance = user.RoundedToInt32(facts::kInstanceNo.index);
    table.EnsureEntry(instance);
    table.Entry(instance).EmptyAll();
}

void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services) {
    if (!QuietStep(call, table)) GeneralStep(call, table, services);
}

void GeneralStep(const InstanceCall& call, InstanceTable& table, const Services& services) {
    // An instance without an entry (a negative number, or none started since
    // the load) is refused before anything is written.
    const std::int32_t instance = call.user.RoundedToInt32(facts::kInstanceNo.index);
    Step(call, table.Entry(instance), services).Run();
}

void Component::Load(const platform::RegionalSettings& regional) { settings_ = stamp::LoadDateTimeSettings(regional); }

void Component::SimStart(const ValueArray& outputs, const ValueArray& user) { step::SimStart(table_, outputs, user); }

void Component::GeneralStep(const InstanceCall& call, platform::System& files, const platform::Clock& clock) {
    if (!hostFolder_) hostFolder_ = linefile::HostFolder(files.ExecutablePath());
    step::GeneralStep(call, table_, Services{files, clock, settings_, *hostFolder_});
}

void Component::Unload() {
    table_.Clear();
    hostFolder_.reset();
}

}  // namespace mzb::step
