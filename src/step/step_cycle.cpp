#include "step/step_cycle.h"

#include <optional>
#include <string>
#include <utility>

#include "base/layout.h"
#include "base/levels.h"
#include "linefile/archive.h"
#include "linefile/line_file.h"
#include "linefile/line_file_change.h"
#include "stamp/stamp.h"
#include "step/display_window.h"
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
        const ResolvedFile file = Resolve();
        linefile::LineList lines = linefile::EnsureAndReadLines(services_.files, file.LineFilePath);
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
        const ResolvedFile file = Resolve();
        linefile::LineFileChange change =
            linefile::PrepareArchive(services_.files, file.LineFilePath, reading, services_.settings);
        if (change.Changed()) out_.Set(layout::kLineCountOut, change.EntryCount());
        linefile::LineList lines = std::move(change).Write();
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
        const std::string weekday = stamp::WeekdayAbbreviation(reading);
        const std::int32_t lineLimit = in_.RoundedSumToInt32(layout::kMaxLinesIn, 1);
        const ResolvedFile file = Resolve();
        const linefile::NewEntry entry{file.EntryText, slots_.Read(layout::kStampMaskIn), weekday};
        std::optional<linefile::LineFileChange> change =
            linefile::PrepareAppend(services_.files, file.LineFilePath, lineLimit, entry, reading, services_.settings);
        if (!change) return false;
        WriteChange(std::move(*change));
        return true;
    }

    void HandleRemove() {
        if (RemoveEdge()) {
            const ResolvedFile file = Resolve();
            WriteChange(linefile::PrepareRemove(services_.files, file.LineFilePath));
        }
        user_.Copy(layout::kPrevAddSub, in_, layout::kAddSubIn);
    }

    // "istZeilen" shows the new count before the lines are written back; the
    // position goes to the last line of the list that was written.
    void WriteChange(linefile::LineFileChange change) {
        const std::int32_t entries = change.EntryCount();
        out_.Set(layout::kLineCountOut, entries);
        linefile::LineList lines = std::move(change).Write();
        user_.Set(layout::kPosition, entries);
        FinishFileOperation(std::move(lines));
    }

    // The window shows the file as this step's last operation left it, or
    // as a new read finds it after a clock step alone.
    void ShowDisplayWindow() {
        const std::int32_t windowEnd = user_.RoundedSumToInt32(layout::kPosition, 1);
        if (reloadWindow_) {
            if (!fileLines_) fileLines_ = linefile::ReadLines(services_.files, Resolve().LineFilePath);
            ShowFileWindow(texts_, windowEnd, *fileLines_, out_);
        }
        CopyWindowTexts(texts_, slots_);
    }

    ResolvedFile Resolve() const { return ResolveFilePath(slots_, user_, services_.files); }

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
    bool reloadWindow_ = false;
    std::optional<linefile::LineList> fileLines_;  // the file after this step's last operation
};

}  // namespace

void CalculateEx(const InstanceCall& call, InstanceTable& table, const Services& services) {
    // An instance without an entry (a negative number, or none started since
    // the load) is refused before anything is written.
    const std::int32_t instance = call.user.RoundedToInt32(layout::kInstanceNo);
    Step(call, table.Entry(instance), services).Run();
}

}  // namespace mzb::step
