/*
 * Runs a module through a ScenarioSession and turns what the session reports into a Seen for the
 * caller. The session writes to the Recorder, which gathers notices and rows until Take empties
 * it. Load, SimStart, Step and SimStop empty it beforehand and take from it afterwards, so that a
 * Seen holds the reports of that call alone. Reports left by Place, SetText or SetNumber are
 * therefore dropped by the next of these calls.
 */
#include "refhost/check/module_run.h"

#include <windows.h>

#include "refhost/check/texts.h"
#include "refhost/src/language/host_errors.h"
#include "refhost/src/program/this_program.h"

namespace mzb::check {

namespace {

refhost::RunSettings Settings(std::uint16_t controlWord) {
    refhost::RunSettings settings;
    settings.hostProgram = refhost::ThisProgramPath();
    settings.hostFolder = refhost::FolderOfPath(settings.hostProgram);
    settings.defaultModule = std::string(facts::kModuleName);
    settings.initialControlWord = controlWord;
    return settings;
}

// Defined by exclusion, so that Errors and Problems split the notices between them without
// overlap, and a kind added later counts as a problem until it is excluded here.
bool IsProblem(NoticeKind kind) { return kind != NoticeKind::Error; }

}  // namespace

std::vector<std::string> Seen::Errors() const {
    std::vector<std::string> errors;
    for (const Notice& notice : notices) {
        if (notice.kind == NoticeKind::Error) errors.push_back(notice.text);
    }
    return errors;
}

std::vector<std::string> Seen::Problems() const {
    std::vector<std::string> problems;
    for (const Notice& notice : notices) {
        if (IsProblem(notice.kind)) problems.push_back(notice.text);
    }
    return problems;
}

StepRow Seen::Row() const { return rows.empty() ? StepRow{} : rows.back(); }

// The first load error wins, while notices and rows keep the order of the calls. Row() of the sum
// is thus the last row of `more`, or the earlier last row when `more` has none.
void Seen::Append(const Seen& more) {
    if (loadError == 0) loadError = more.loadError;
    notices.insert(notices.end(), more.notices.begin(), more.notices.end());
    rows.insert(rows.end(), more.rows.begin(), more.rows.end());
}

// The parts' report, kept: everything since the last Take.
class ModuleRun::Recorder final : public refhost::Report {
public:
    void Command(std::string_view) override {}
    void Info(std::string_view) override {}
    void BeginRows(std::size_t) override {}
    void Row(const StepRow& row) override { seen_.rows.push_back(row); }
    void Notice(NoticeKind kind, std::string_view, std::string_view, std::string_view text) override {
        seen_.notices.push_back({kind, std::string(text)});
    }
    // Leaves an empty Seen behind, so that no report is handed out twice.
    Seen Take() { return std::exchange(seen_, Seen{}); }

private:
    Seen seen_;
};

// The members are built in the order the class declares them, and that order matters: the session
// is given the recorder and the style, and the parts come from the session. Destruction runs the
// other way, so the recorder outlives the session that reports to it.
ModuleRun::ModuleRun(std::uint16_t controlWord, Progress progress)
    : progress_(std::move(progress)),
      recorder_(std::make_unique<Recorder>()),
      style_(refhost::FolderOfPath(refhost::ThisProgramPath()), false),
      session_(Settings(controlWord), *recorder_, style_),
      parts_(session_.Parts()) {}

// Finish runs in the destructor's body, while the recorder and all other members still exist.
ModuleRun::~ModuleRun() { session_.Finish(); }

Seen ModuleRun::Load(const std::string& path) {
    progress_.Doing(texts::kDoingLoad);
    recorder_->Take();
    unsigned long loadError = 0;
    try {
        parts_.module.Load(path);
    } catch (const refhost::SystemError& error) {
        // A loadError of 0 stands for no load error, so a SystemError that carries the code 0 is
        // given a general one instead.
        loadError = error.code() != 0 ? error.code() : ERROR_GEN_FAILURE;
    } catch (const std::exception& error) {
        // Any other exception has no system code; it is kept as a Host notice, which Problems()
        // returns, and loadError stays 0.
        recorder_->Notice(NoticeKind::Host, "", "", error.what());
    }
    Seen seen = recorder_->Take();
    seen.loadError = loadError;
    return seen;
}

bool ModuleRun::Loaded() { return session_.caller().loaded(); }

void ModuleRun::SetControlWord(std::uint16_t word) { parts_.thread.SetControlWord(word); }

void ModuleRun::SetStackOffset(int offset) { parts_.thread.SetStackOffset(offset); }

// Milliseconds are set to 0 and the day of the week is not passed on. What setting the clock
// reports is thrown away at once, so it does not turn up in a later result.
void ModuleRun::SetClock(const SYSTEMTIME& time) {
    parts_.clock.Set(
        refhost::ClockReading{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, 0});
    recorder_->Take();
}

void ModuleRun::Place(const std::string& id, int number) {
    parts_.instances.Declare(id, refhost::RawExtended::FromLongDouble(number));
}

void ModuleRun::SetText(const std::string& id, const facts::Pin& pin, const std::string& text) {
    refhost::InputAssignment input;
    input.pin = pin.channel;
    input.isText = true;
    input.text = text;
    parts_.instances.SetInputs(id, {input});
}

void ModuleRun::SetNumber(const std::string& id, const facts::Pin& pin, long double value) {
    refhost::InputAssignment input;
    input.pin = pin.channel;
    input.number = refhost::RawExtended::FromLongDouble(value);
    parts_.instances.SetInputs(id, {input});
}

Seen ModuleRun::SimStart(const std::string& id) {
    recorder_->Take();
    parts_.simulation.SimStart({id});
    return recorder_->Take();
}

Seen ModuleRun::Step(const std::string& id) {
    recorder_->Take();
    parts_.simulation.Step(1, false, {id});
    return recorder_->Take();
}

Seen ModuleRun::SimStop() {
    progress_.Doing(texts::kDoingSimStop);
    recorder_->Take();
    parts_.simulation.SimStop(false);
    return recorder_->Take();
}

// Answers directly and not through a Seen: anything reported on the way stays in the recorder
// until the next Take.
refhost::PinCounts ModuleRun::PinCounts() {
    progress_.Doing(texts::kDoingPins);
    return refhost::AskPinCounts(session_.caller());
}

refhost::PinAnswer ModuleRun::Pin(refhost::PinKind kind, int channel) {
    return refhost::AskPinName(session_.caller(), style_, kind, channel, false);
}

}  // namespace mzb::check
