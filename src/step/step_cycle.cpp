#include "step/step_cycle.h"

#include <optional>
#include <string>
#include <utility>

#include "base/layout.h"
#include "base/levels.h"
#include "linefile/archive.h"
#include "linefile/line_file.h"
#include "linefile/location.h"
#include "linefile/stamp.h"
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
    Step(const InstanceCall& call, host::TLocalVars& texts, const linefile::Services& services)
        : in_(call.inputs),
          out_(call.outputs),
          user_(call.user),
          slots_(call.slots),
          texts_(texts),
          services_(services) {}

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
        const linefile::ResolvedFile file = Resolve();
        linefile::EnsureLineFile(services_.files, file.LineFilePath);
        linefile::LineList lines = linefile::ReadLines(services_.files, file.LineFilePath);
        const std::int32_t count = lines.Count();
        user_.Set(layout::kPosition, count - 1);
        out_.Set(layout::kLineCountOut, count - 1);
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
        linefile::LineList lines = linefile::ArchiveAndClear(services_, slots_, user_, out_);
        texts_.EmptyAll();
        user_.Set(layout::kPosition, 0);
        FinishFileOperation(std::move(lines));
    }

    bool AddEdge() const {
        const Extended value = in_.Get(layout::kAddSubIn);
        return GreaterOrEqual(value, kAddFloor) && Less(value, kThreshold) && IsHigh(user_.Get(layout::kPrevAddSub));
    }

    bool RemoveEdge() const {
        const Extended value = in_.Get(layout::kAddSubIn);
        return GreaterOrEqual(value, kRemoveFloor) && Less(value, kRemoveCeiling) &&
               IsHigh(user_.Get(layout::kPrevAddSub));
    }

    // A full file is archived and cleared first, once per step; the add then
    // starts over and goes into the cleared file.
    void HandleAdd() {
        for (bool archived = false; AddEdge();) {
            if (TryAppend() || archived) return;
            RunResetSequence();
            user_.Copy(layout::kPrevReset, in_, layout::kResetIn);
            archived = true;
        }
    }

    // False when the file is full and nothing was written.
    bool TryAppend() {
        const platform::LocalTime reading = services_.clock.Now();  // one reading for the whole entry
        const std::string weekday = linefile::WeekdayAbbreviation(reading);
        const std::int32_t lineLimit = RoundSumToInt32OrRangeError(in_.Get(layout::kMaxLinesIn), 1.0L);
        const linefile::ResolvedFile file = Resolve();
        const auto composeLine = [&] {
            const std::string mask(slots_.Read(layout::kStampMaskIn));
            const std::string prefix = linefile::BuildStamp(weekday, mask, reading, services_.settings);
            return linefile::ComposeEntry(file.EntryText, prefix, mask);
        };
        std::optional<linefile::ChangedFile> changed =
            linefile::AppendEntry(services_.files, file.LineFilePath, lineLimit, composeLine, AnnounceCount());
        if (!changed) return false;
        user_.Set(layout::kPosition, changed->count - 1);
        FinishFileOperation(std::move(changed->lines));
        return true;
    }

    void HandleRemove() {
        if (RemoveEdge()) {
            const linefile::ResolvedFile file = Resolve();
            linefile::ChangedFile changed =
                linefile::RemoveLastEntry(services_.files, file.LineFilePath, AnnounceCount());
            user_.Set(layout::kPosition, changed.count - 1);
            FinishFileOperation(std::move(changed.lines));
        }
        user_.Copy(layout::kPrevAddSub, in_, layout::kAddSubIn);
    }

    // The window shows the file as this step's last operation left it, or
    // as a new read finds it after a clock step alone.
    void ShowDisplayWindow() {
        const std::int32_t windowEnd = RoundSumToInt32OrRangeError(user_.Get(layout::kPosition), 1.0L);
        if (reloadWindow_) {
            if (fileLines_) {
                ShowFileWindow(texts_, windowEnd, *fileLines_, out_);
            } else {
                LoadWindow(texts_, windowEnd, slots_, user_, out_, services_);
            }
        }
        CopyWindowTexts(texts_, slots_);
    }

    linefile::ResolvedFile Resolve() const { return linefile::ResolveFilePath(slots_, user_, services_.files); }

    // "istZeilen" shows the new count before the lines are written back.
    linefile::CountAnnouncer AnnounceCount() const {
        return [out = out_](std::int32_t count) { out.Set(layout::kLineCountOut, count - 1); };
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
    host::TLocalVars& texts_;
    const linefile::Services& services_;
    bool reloadWindow_ = false;
    std::optional<linefile::LineList> fileLines_;  // the file after this step's last operation
};

}  // namespace

void CalculateEx(const InstanceCall& call, host::TLocalVarsTable& table, const linefile::Services& services) {
    // An instance without an entry (a negative number, or none started since
    // the load) is refused before anything is written.
    const std::int32_t instance = call.user.RoundedToInt32(layout::kInstanceNo);
    Step(call, table.Entry(instance), services).Run();
}

}  // namespace mzb::step
