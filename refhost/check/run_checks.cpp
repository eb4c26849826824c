#include "refhost/check/run_checks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "refhost/check/check_copy.h"
#include "refhost/check/check_output.h"
#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/line_width.h"
#include "refhost/check/machine.h"
#include "refhost/check/package.h"
#include "refhost/check/preparation.h"
#include "refhost/check/progress_line.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/check/work_area.h"
#include "refhost/files/lines.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/program/this_program.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

constexpr const char* kReportName = "Merkzeilenbank_t-check.txt";
// The last check, which the check itself runs: whether its work folder went.
constexpr const char* kRemovedId = "removed";
// After this many checks that did not end, the module is not called again.
constexpr int kMostTimeOuts = 2;

struct HeaderLine {
    const Phrase* label;
    std::string value;
};

// What the module is: whether the package's own, and if not why.
struct ModuleFacts {
    std::optional<std::string> version;
    std::optional<std::string> sha256;
    package::Identity identity;
};

ModuleFacts FactsOf(const std::string& module, Language language) {
    ModuleFacts facts;
    facts.version = FileVersionOf(module);
    facts.sha256 = Sha256Of(module);
    facts.identity = package::Identify(facts.version.value_or(""), facts.sha256.value_or(""), language);
    return facts;
}

// The sentence that stands on top and last for a module that is not the
// package's.
std::string NotThePackagesDll(const CheckContext& context) {
    return Say(texts::kNotThePackagesDll, context.language,
               {package::Version(), PathText(refhost::FolderOfPath(context.module))});
}

// The title line, with the version of the package the check belongs to.
std::string Title(Language language) { return Say(texts::kTitle, language, {package::Version()}); }

void Header(CheckOutput& output, const CheckContext& context, const ModuleFacts& facts, const std::string& report) {
    const Language language = context.language;
    const SYSTEMTIME example = expected::Morning();
    const std::string packageLine =
        facts.identity.own ? Say(texts::kPackagesOwn, language, {package::Version()})
                           : Say(texts::kNotPackagesOwn, language, {package::Version(), facts.identity.why});
    const std::vector<HeaderLine> lines = {
        {&texts::kModule, PathText(context.module)},
        {&texts::kVersion, facts.version ? *facts.version : Say(texts::kNoVersion, language)},
        {&texts::kSha256, facts.sha256 ? *facts.sha256 : "-"},
        {&texts::kPackage, packageLine},
        {&texts::kWindows, WindowsVersion()},
        {&texts::kCodePages, CodePages()},
        {&texts::kLanguages, Say(texts::kLanguageValue, language, {InterfaceLanguage(), RegionalSettings()})},
        {&texts::kDateFormat,
         Say(texts::kFormatValue, language, {Plain(ShortDatePattern()), Plain(expected::DateText(example))})},
        {&texts::kTimeFormat,
         Say(texts::kFormatValue, language, {Plain(TimePattern()), Plain(expected::TimeText(example))})},
        {&texts::kFolder, PathText(context.work)},
        {&texts::kFileSystem, FolderDescription(context.work, language)},
        {&texts::kReport, PathText(report)},
    };
    std::size_t width = 0;
    for (const HeaderLine& line : lines) width = std::max(width, Width(Say(*line.label, language)));
    output.Line(Title(language));
    if (!facts.identity.own) output.Line(NotThePackagesDll(context));
    for (const HeaderLine& line : lines) {
        const std::string label = Say(*line.label, language);
        output.Line(label + std::string(width + 2 - Width(label), ' ') + line.value, width + 2);
    }
    output.Line("");
}

// Where the text of a check's line and the lines under it begin.
constexpr std::size_t kUnderCheck = 6;

std::string Under(const std::string& text) { return std::string(kUnderCheck, ' ') + text; }

const texts::KnownLimitTexts& LimitTexts(LimitKind kind) {
    return kind == LimitKind::TimeFormat ? texts::kLimitTimeFormat : texts::kLimitNames;
}

// The known limits of a check: the first time a kind shows, with what the
// guides say of it and what it means; then by its name alone.
void ShowLimits(CheckOutput& output, const Outcome& outcome, std::vector<LimitKind>& shown, Language language) {
    for (const LimitSeen& limit : outcome.limits()) {
        const texts::KnownLimitTexts& limitTexts = LimitTexts(limit.kind);
        const std::string name = Say(limitTexts.name, language);
        const std::string writes = Say(texts::kLimitWrites, language, {limit.component, limit.windows});
        if (std::find(shown.begin(), shown.end(), limit.kind) != shown.end()) {
            output.Line(Under(Say(texts::kKnownLimitAgain, language, {name})));
            output.Line(Under(writes), kUnderCheck);
            continue;
        }
        shown.push_back(limit.kind);
        output.Line(Under(Say(texts::kKnownLimit, language, {name})));
        output.Line(Under(Say(limitTexts.sentence, language)), kUnderCheck);
        output.Line(Under(writes), kUnderCheck);
        output.Line(Under(Say(limitTexts.meaning, language)), kUnderCheck);
    }
}

// A check's line, and under it: why it was or was in part not checked;
// the known limits it met; under a failure its cause and what went wrong,
// each failure once, with how often it was seen, the first few of them;
// under an ok what it found besides.
void ShowOutcome(CheckOutput& output, const Phrase& name, const Outcome& outcome, std::vector<LimitKind>& limits,
                 Language language) {
    constexpr std::size_t kMostShown = 12;
    const Outcome::Verdict verdict = outcome.verdict();
    const char* word = verdict == Outcome::Verdict::Passed       ? "ok"
                       : verdict == Outcome::Verdict::Failed     ? "FAIL"
                       : verdict == Outcome::Verdict::KnownLimit ? "limit"
                                                                 : "--";
    std::string line = word;
    line.resize(kUnderCheck, ' ');
    output.Line(line + Say(name, language), kUnderCheck);
    if (!outcome.notCheckedReason().empty()) {
        output.Line(Under(Say(texts::kNotChecked, language, {outcome.notCheckedReason()})));
    }
    ShowLimits(output, outcome, limits, language);
    if (verdict != Outcome::Verdict::Failed) {
        if (!outcome.note().empty()) output.Line(Under(outcome.note()));
        return;
    }
    if (!outcome.causeLine().empty()) output.Line(Under(outcome.causeLine()));
    const std::vector<Outcome::Failure>& failures = outcome.failures();
    for (std::size_t i = 0; i < failures.size() && i < kMostShown; ++i) {
        const Outcome::Failure& failure = failures[i];
        for (std::size_t at = 0; at < failure.lines.size(); ++at) {
            const bool counted = at == 0 && failure.times > 1;
            output.Line(Under(failure.lines[at] +
                              (counted ? " " + Say(texts::kTimes, language, {std::to_string(failure.times)}) : "")));
        }
    }
    if (failures.size() > kMostShown) {
        output.Line(Under(Say(texts::kMore, language, {std::to_string(failures.size() - kMostShown)})));
    }
}

// The verdicts, and what the failures come from.
struct Tally {
    int passed = 0;
    int failed = 0;
    int notChecked = 0;
    int knownLimits = 0;
    bool moduleFailed = false;
    bool folderFailed = false;
    bool machineFailed = false;

    void Count(const Outcome& outcome) {
        switch (outcome.verdict()) {
        case Outcome::Verdict::Passed: ++passed; break;
        case Outcome::Verdict::Failed: ++failed; break;
        case Outcome::Verdict::NotChecked: ++notChecked; break;
        case Outcome::Verdict::KnownLimit: ++knownLimits; break;
        }
        if (outcome.ok()) return;
        switch (outcome.cause()) {
        case Cause::Module: moduleFailed = true; break;
        case Cause::Folder: folderFailed = true; break;
        case Cause::Machine: machineFailed = true; break;
        }
    }
};

// The checks one after the other, each in a copy within its time limit
// but those that never call the module; a failure that the folder or the
// module may have caused is told which, once the folder's check has run.
void RunAll(CheckOutput& output, const CheckContext& context, Tally& tally, std::vector<LimitKind>& limits, int total) {
    const Language language = context.language;
    const std::vector<Check> all = AllChecks();
    CauseJudge causes;
    int timeOuts = 0;
    for (std::size_t index = 0; index < all.size(); ++index) {
        const Check& check = all[index];
        const std::string name = Say(check.name, language);
        const std::string number = std::to_string(index + 1);
        progress_line::Begin(Say(texts::kRunning, language, {number, std::to_string(total), name}));
        Outcome outcome;
        if (check.limitSeconds == 0) {
            outcome = RunCheckHere(check, context);
        } else if (timeOuts >= kMostTimeOuts) {
            outcome.NotChecked(Say(texts::kAfterHangs, language));
        } else {
            CopiedOutcome copied = RunInCopy(context, index, check, [&](int seconds) {
                progress_line::Running(
                    Say(texts::kStillRunning, language, {number, std::to_string(total), name, std::to_string(seconds)}),
                    seconds);
            });
            if (copied.timedOut) ++timeOuts;
            outcome = std::move(copied.outcome);
        }
        causes.Judge(check.concern, outcome, language);
        ShowOutcome(output, check.name, outcome, limits, language);
        tally.Count(outcome);
    }
}

void Summary(CheckOutput& output, const CheckContext& context, const std::string& folder, const ModuleFacts& facts,
             const Tally& tally) {
    const Language language = context.language;
    output.Line("");
    std::string summary = Say(texts::kSummary, language, {std::to_string(tally.passed), std::to_string(tally.failed)});
    if (tally.knownLimits > 0) summary += Say(texts::kSummaryLimits, language, {std::to_string(tally.knownLimits)});
    if (tally.notChecked > 0) summary += Say(texts::kSummaryNotChecked, language, {std::to_string(tally.notChecked)});
    output.Line(summary);
    // What to do: with another module, copy the package's; for a failure of
    // the package's DLL, send the report; for the folder or the machine,
    // their remedy.
    if (!facts.identity.own) {
        output.Line(NotThePackagesDll(context));
        return;
    }
    if (tally.moduleFailed) output.Line(Say(texts::kSendReport, language, {package::ReportTo(language)}));
    if (tally.folderFailed) output.Line(Say(texts::kFolderRemedy, language, {PathText(folder)}));
    if (tally.machineFailed) output.Line(Say(texts::kMachineRemedy, language));
}

// A refusal, and its report in the folder when the folder is known, in
// place of the report of an earlier run; where it cannot be written there,
// the old one is removed, and what came of it said.
int Refuse(const std::string& folder, const std::string& why, Language language) {
    CheckOutput output;
    output.Line(Title(language));
    output.Line("");
    for (const refhost::Line& line : refhost::SplitLines(why)) output.Line(std::string(line.text));
    if (!folder.empty()) {
        const std::string report = folder + kReportName;
        const unsigned long unwritten = output.Save(report);
        if (unwritten != 0 && files::Exists(report)) {
            if (files::RemoveTree(report) == 0) {
                PrintLine(Say(texts::kOldReportRemoved, language, {PathText(report)}));
            } else {
                PrintLine(
                    Say(texts::kOldReportStays, language, {PathText(report), SystemErrorText(unwritten, language)}));
            }
        }
    }
    KeepWindowOpen(language);
    return kCannotRun;
}

}  // namespace

void ListChecks(Language language) {
    struct Listed {
        std::string id, group, concern, seconds, name;
    };
    std::vector<Listed> listed;
    for (const CheckGroup& group : CheckGroups()) {
        for (const Check& check : group.checks) {
            const char* concern = check.concern == Concern::Module       ? "module"
                                  : check.concern == Concern::SharedFile ? "shared-file"
                                                                         : "folder";
            listed.push_back(
                {check.id, group.name, concern, std::to_string(check.limitSeconds), Say(check.name, language)});
        }
    }
    listed.push_back({kRemovedId, "end", "module", "0", Say(texts::kCheckRemoved, language)});
    std::size_t widths[4] = {};
    for (const Listed& line : listed) {
        const std::string* columns[4] = {&line.id, &line.group, &line.concern, &line.seconds};
        for (std::size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], columns[i]->size());
    }
    for (const Listed& line : listed) {
        const auto padded = [](const std::string& text, std::size_t width) {
            return text + std::string(width - text.size() + 2, ' ');
        };
        const std::string columns = padded(line.id, widths[0]) + padded(line.group, widths[1]) +
                                    padded(line.concern, widths[2]) +
                                    std::string(widths[3] - line.seconds.size(), ' ') + line.seconds + "  ";
        // A long name goes on under itself.
        PrintLine(columns + line.name, columns.size());
    }
}

void KeepWindowOpen(Language language) {
    if (!OnItsOwnConsole()) return;
    PrintLine("");
    PrintLine(Say(texts::kPressEnter, language));
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

int RunChecks(const CheckOptions& options, Language language) {
    const Preparation preparation = Prepare(options, language);
    if (!preparation.prepared) return Refuse(preparation.folder, preparation.refusal, language);
    const Prepared& prepared = *preparation.prepared;
    unsigned long error = 0;
    std::optional<WorkArea> work = WorkArea::Make(prepared.folder, error);
    if (!work) return Refuse(prepared.folder, WorkFolderRefusal(prepared.folder, error, language), language);
    CheckContext context;
    context.language = language;
    context.program = prepared.program;
    context.module = prepared.module;
    context.work = work->Folder();

    CheckOutput output;
    const std::string report = prepared.folder + kReportName;
    const ModuleFacts facts = FactsOf(context.module, language);
    Header(output, context, facts, report);
    Tally tally;
    std::vector<LimitKind> limits;
    const int total = static_cast<int>(AllChecks().size()) + 1;
    RunAll(output, context, tally, limits, total);
    progress_line::Begin(Say(texts::kRunning, language,
                             {std::to_string(total), std::to_string(total), Say(texts::kCheckRemoved, language)}));
    Outcome removed;
    if (const unsigned long left = work->Remove(); left != 0) {
        removed.Fail(Say(texts::kNotRemoved, language, {PathText(context.work), SystemErrorText(left, language)}));
    }
    ShowOutcome(output, texts::kCheckRemoved, removed, limits, language);
    tally.Count(removed);
    Summary(output, context, prepared.folder, facts, tally);
    if (const unsigned long unwritten = output.Save(report); unwritten != 0) {
        PrintLine(Say(texts::kCannotWriteReport, language, {PathText(report), SystemErrorText(unwritten, language)}));
    }
    KeepWindowOpen(language);
    if (tally.failed > 0) return kSomeFailed;
    return tally.notChecked > 0 ? kSomeNotChecked : kAllPassed;
}

}  // namespace mzb::check
