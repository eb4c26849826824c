#include "step/general_step.h"

#include <optional>
#include <string>
#include <utility>

#include "base/component_facts.h"
#include "base/levels.h"
#include "linefile/line_file.h"
#include "linefile/location.h"
#include "linefile/operations.h"
#include "platform/waiting.h"
#include "step/counters.h"
#include "step/display_window.h"
#include "step/edges.h"

namespace mzb::step {

namespace {

// One step of one instance; lives for the call only. Its phases follow in
// the order Run takes them, each with what it alone uses; what they share
// comes last.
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
    // ---- readiness and the start-up delay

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
        if (!ClockFalls(in_, user_)) user_.Copy(facts::kPrevClock.index, in_, facts::kClock.channel);
        if (!ResetFalls(in_, user_)) user_.Copy(facts::kPrevReset.index, in_, facts::kReset.channel);
        if (!TriggerFallsToAdd(in_, user_) && !TriggerFallsToRemove(in_, user_)) {
            user_.Copy(facts::kPrevAddSub.index, in_, facts::kAddSub.channel);
        }
    }

    // ---- the clock

    void Navigate() {
        if (ClockFalls(in_, user_)) StepPosition();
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

    // ---- the reset

    void HandleReset() {
        if (ResetFalls(in_, user_)) RunResetSequence();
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

    // ---- the trigger: an add or a remove

    // A full file is archived and cut first, in the same operation: the
    // step then is as after a reset and an add.
    void HandleAdd() {
        if (!TriggerFallsToAdd(in_, user_)) return;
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
        if (TriggerFallsToRemove(in_, user_)) {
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

    // ---- the window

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

    // ---- what the phases share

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

void RunGeneralStep(const InstanceCall& call, DisplayTexts& texts, const Services& services) {
    Step(call, texts, services).Run();
}

}  // namespace mzb::step
