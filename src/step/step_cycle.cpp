#include "step/step_cycle.h"

#include <optional>
#include <string>
#include <utility>

#include "base/layout.h"
#include "base/levels.h"
#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "platform/waiting.h"
#include "step/display_window.h"
#include "step/quiet_step.h"
#include "step/resolve_file.h"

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
        const Extended count = user_.Get(layout::kReadyCount);
        if (Less(count, kReadySteps)) {
            user_.Set(layout::kReadyCount, count + 1.0L);
            out_.Set(layout::kReadyOut, kLow);
        } else {
            out_.Set(layout::kReadyOut, kHigh);
        }
    }

    // False during the start-up delay, which touches nothing else.
    bool PassStartup() {
        const Extended count = user_.Get(layout::kStartupCount);
        if (Less(count, kStartupSteps)) {
            user_.Set(layout::kStartupCount, count + 1.0L);
            return false;
        }
        if (Equal(count, kStartupSteps)) RunFirstStep();
        return true;
    }

    void RunFirstStep() {
        const ResolvedFile& file = Resolve();
        linefile::LineList lines = linefile::EnsureAndReadLines(services_.files, file.LineFilePath, budget_);
        user_.Set(layout::kPosition, lines.EntryCount());
        out_.Set(layout::kLineCountOut, lines.EntryCount());
        FinishFileOperation(std::move(lines));
        user_.Set(layout::kStartupCount, kStartupDone);
    }

    void Navigate() {
        if (LessOrEqual(in_.Get(layout::kClockIn), kThreshold) && IsHigh(user_.Get(layout::kPrevClock))) {
            StepPosition();
        }
        user_.Copy(layout::kPrevClock, in_, layout::kClockIn);
    }

    // Never past the last entry that "istZeilen" announces, never onto the title line.
    void StepPosition() {
        reloadWindow_ = true;
        const Extended position = user_.Get(layout::kPosition);
        if (IsHigh(in_.Get(layout::kUpDownIn))) {
            const std::int64_t last = RoundToInt64OrRangeError(out_.Get(layout::kLineCountOut));
            if (Less(position, static_cast<Extended>(last))) user_.Set(layout::kPosition, position + 1.0L);
        } else if (Greater(position, 1.0L)) {
            user_.Set(layout::kPosition, position - 1.0L);
        }
    }

    void HandleReset() {
        if (Less(in_.Get(layout::kResetIn), kThreshold) && IsHigh(user_.Get(layout::kPrevReset))) {
            RunResetSequence();
        }
        user_.Copy(layout::kPrevReset, in_, layout::kResetIn);
    }

    void RunResetSequence() {
        const platform::LocalTime reading = services_.clock.Now();  // one reading for the whole name
        const ResolvedFile& file = Resolve();
        linefile::Outcome outcome =
            linefile::ArchiveAndClear(services_.files, file.LineFilePath, reading, services_.settings, budget_);
        if (outcome.archived) out_.Set(layout::kLineCountOut, outcome.entries);
        ForgetWindow();
        user_.Set(layout::kPosition, 0);
        FinishFileOperation(std::move(outcome.lines));
    }

    // The texts of the window before a file was cut.
    void ForgetWindow() { texts_.EmptyAll(); }

    bool AddEdge() const {
        const Extended value = in_.Get(layout::kAddSubIn);
        return GreaterOrEqual(value, kAddFloor) && Less(value, kThreshold) && IsHigh(user_.Get(layout::kPrevAddSub));
    }

    bool RemoveEdge() const {
        const Extended value = in_.Get(layout::kAddSubIn);
        return GreaterOrEqual(value, kRemoveFloor) && Less(value, kRemoveCeiling) &&
               IsHigh(user_.Get(layout::kPrevAddSub));
    }

    // A full file is archived and cut first, in the same operation: the
    // step then is as after a reset and an add.
    void HandleAdd() {
        if (!AddEdge()) return;
        const platform::LocalTime reading = services_.clock.Now();  // one reading for the whole entry
        const std::int32_t lineLimit = in_.RoundedSumToInt32(layout::kMaxLinesIn, 1);
        const ResolvedFile& file = Resolve();
        const linefile::NewEntry entry{file.EntryText, slots_.Read(layout::kStampMaskIn)};
        linefile::Outcome outcome = linefile::AppendEntry(services_.files, file.LineFilePath, lineLimit, entry, reading,
                                                          services_.settings, budget_);
        if (outcome.archived) {
            ForgetWindow();
            user_.Copy(layout::kPrevReset, in_, layout::kResetIn);
        }
        ShowChange(std::move(outcome));
    }

    void HandleRemove() {
        if (RemoveEdge()) {
            const ResolvedFile& file = Resolve();
            ShowChange(linefile::RemoveLastEntry(services_.files, file.LineFilePath, budget_));
        }
        user_.Copy(layout::kPrevAddSub, in_, layout::kAddSubIn);
    }

    // Only once the change is written: after a failure the count and the
    // position still show the file as it is. The position goes to the last
    // line of the list that was written.
    void ShowChange(linefile::Outcome outcome) {
        out_.Set(layout::kLineCountOut, outcome.entries);
        user_.Set(layout::kPosition, outcome.entries);
        FinishFileOperation(std::move(outcome.lines));
    }

    // The window shows the file as this step's last operation left it, or
    // as a new read finds it after a clock step alone.
    void ShowDisplayWindow() {
        const std::int32_t windowEnd = user_.RoundedSumToInt32(layout::kPosition, 1);
        if (reloadWindow_) {
            if (!fileLines_) fileLines_ = linefile::ReadLines(services_.files, Resolve().LineFilePath, budget_);
            ShowFileWindow(texts_, windowEnd, *fileLines_, out_);
        }
        CopyWindowTexts(texts_, slots_);
    }

    const ResolvedFile& Resolve() {
        if (!resolved_) resolved_ = ResolveFilePath(slots_, user_, services_.hostFolder);
        return *resolved_;
    }

    // The lines are those the file holds now; the window is shown from them
    // instead of reading the file once more.
    void FinishFileOperation(linefile::LineList lines) {
        user_.Set(layout::kReadyCount, 0);
        reloadWindow_ = true;
        fileLines_ = std::move(lines);
    }

    ValueArray in_, out_, user_;
    TextSlots slots_;
    DisplayTexts& texts_;
    const Services& services_;
    platform::WaitBudget budget_;  // one for all that the step waits for
    bool reloadWindow_ = false;
    std::optional<ResolvedFile> resolved_;
    std::optional<linefile::LineList> fileLines_;  // the file after this step's last operation
};

}  // namespace

void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services) {
    if (!QuietStep(call, table)) GeneralStep(call, table, services);
}

void GeneralStep(const InstanceCall& call, InstanceTable& table, const Services& services) {
    // An instance without an entry (a negative number, or none started since
    // the load) is refused before anything is written.
    const std::int32_t instance = call.user.RoundedToInt32(layout::kInstanceNo);
    Step(call, table.Entry(instance), services).Run();
}

}  // namespace mzb::step
