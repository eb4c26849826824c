#include "run_checks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "check_copy.h"
#include "check_output.h"
#include "checks.h"
#include "expected.h"
#include "machine.h"
#include "package.h"
#include "preparation.h"
#include "progress_line.h"
#include "shown_text.h"
#include "texts.h"
#include "this_program.h"
#include "work_area.h"

namespace mzb::check {

namespace {

constexpr const char* kReportName = "Merkzeilenbank_t-check.txt";
// After this many checks that did not end, the module is not called again.
constexpr int kMostTimeOuts = 2;

// Started by a double-click, the check is the only process on a console of
// its own, which closes with it.
bool OnItsOwnConsole() {
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
}

std::size_t Width(const std::string& utf8) {
    std::size_t width = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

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

// The sentence that stands on top and under the summary for a module that
// is not the package's.
std::string NotThePackagesDll(const CheckContext& context) {
    return Say(texts::kNotThePackagesDll, context.language,
               {package::Version(), Plain(refhost::FolderOfPath(context.module))});
}

void Header(CheckOutput& output, const CheckContext& context, const ModuleFacts& facts, const std::string& report) {
    const Language language = context.language;
    const SYSTEMTIME example = expected::Morning();
    const std::string packageLine =
        facts.identity.own ? Say(texts::kPackagesOwn, language, {package::Version()})
                           : Say(texts::kNotPackagesOwn, language, {package::Version(), facts.identity.why});
    const std::vector<HeaderLine> lines = {
        {&texts::kModule, Plain(context.module)},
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
        {&texts::kFolder, Plain(context.work)},
        {&texts::kFileSystem, FolderDescription(context.work, language)},
        {&texts::kReport, Plain(report)},
    };
    std::size_t width = 0;
    for (const HeaderLine& line : lines) width = std::max(width, Width(Say(*line.label, language)));
    output.Line(Say(texts::kTitle, language, {package::Version()}));
    if (!facts.identity.own) output.Line(NotThePackagesDll(context));
    for (const HeaderLine& line : lines) {
        const std::string label = Say(*line.label, language);
        output.Line(label + std::string(width + 2 - Width(label), ' ') + line.value);
    }
    output.Line("");
}

// A check's line, and under it: why it was not checked; or under a failure
// its cause and what went wrong, each failure once, with how often it was
// seen, the first few of them; or under an ok what it found besides.
void ShowOutcome(CheckOutput& output, const Phrase& name, const Outcome& outcome, Language language) {
    constexpr std::size_t kMostShown = 12;
    const Outcome::Verdict verdict = outcome.verdict();
    const char* word = verdict == Outcome::Verdict::Passed   ? "ok    "
                       : verdict == Outcome::Verdict::Failed ? "FAIL  "
                                                             : "--    ";
    output.Line(word + Say(name, language));
    if (verdict == Outcome::Verdict::NotChecked) {
        output.Line("      " + Say(texts::kNotChecked, language, {outcome.notCheckedReason()}));
        return;
    }
    if (verdict == Outcome::Verdict::Passed) {
        if (!outcome.note().empty()) output.Line("      " + outcome.note());
        return;
    }
    if (!outcome.cause().empty()) output.Line("      " + outcome.cause());
    const std::vector<Outcome::Failure>& failures = outcome.failures();
    for (std::size_t i = 0; i < failures.size() && i < kMostShown; ++i) {
        const Outcome::Failure& failure = failures[i];
        for (std::size_t line = 0; line < failure.lines.size(); ++line) {
            const bool counted = line == 0 && failure.times > 1;
            output.Line("      " + failure.lines[line] +
                        (counted ? " " + Say(texts::kTimes, language, {std::to_string(failure.times)}) : ""));
        }
    }
    if (failures.size() > kMostShown) {
        output.Line("      " + Say(texts::kMore, language, {std::to_string(failures.size() - kMostShown)}));
    }
}

struct Tally {
    int passed = 0;
    int failed = 0;
    int notChecked = 0;

    void Count(const Outcome& outcome) {
        switch (outcome.verdict()) {
        case Outcome::Verdict::Passed: ++passed; break;
        case Outcome::Verdict::Failed: ++failed; break;
        case Outcome::Verdict::NotChecked: ++notChecked; break;
        }
    }
};

// The checks one after the other, each in a copy within its time limit
// but those that never call the module; a failure that the folder or the
// module may have caused is told which, once the folder's check has run.
void RunAll(CheckOutput& output, const CheckContext& context, Tally& tally, int total) {
    const Language language = context.language;
    const std::vector<Check> all = AllChecks();
    std::optional<bool> folderKeepsOut;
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
        if (check.concern == Concern::Folder) folderKeepsOut = outcome.ok();
        if (check.concern == Concern::SharedFile && !outcome.ok() && folderKeepsOut) {
            outcome.Cause(Say(*folderKeepsOut ? texts::kCauseModule : texts::kCauseFolder, language));
        }
        ShowOutcome(output, check.name, outcome, language);
        tally.Count(outcome);
    }
}

void Summary(CheckOutput& output, const CheckContext& context, const ModuleFacts& facts, const Tally& tally) {
    const Language language = context.language;
    output.Line("");
    const std::string passed = std::to_string(tally.passed);
    const std::string failed = std::to_string(tally.failed);
    output.Line(tally.notChecked == 0
                    ? Say(texts::kSummary, language, {passed, failed})
                    : Say(texts::kSummaryNotChecked, language, {passed, failed, std::to_string(tally.notChecked)}));
    if (!facts.identity.own) output.Line(NotThePackagesDll(context));
    if (tally.failed > 0) output.Line(Say(texts::kSendReport, language, {package::ReportTo(language)}));
}

int Refuse(const std::string& why, Language language) {
    PrintLine(why);
    KeepWindowOpen(language);
    return kCannotRun;
}

}  // namespace

void KeepWindowOpen(Language language) {
    if (!OnItsOwnConsole()) return;
    PrintLine("");
    PrintLine(Say(texts::kPressEnter, language));
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

int RunChecks(const CheckOptions& options, Language language) {
    const Preparation preparation = Prepare(options, language);
    if (!preparation.prepared) return Refuse(preparation.refusal, language);
    const Prepared& prepared = *preparation.prepared;
    unsigned long error = 0;
    std::optional<WorkArea> work = WorkArea::Make(prepared.folder, error);
    if (!work) return Refuse(WorkFolderRefusal(prepared.folder, error, language), language);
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
    const int total = static_cast<int>(AllChecks().size()) + 1;
    RunAll(output, context, tally, total);
    progress_line::Begin(Say(texts::kRunning, language,
                             {std::to_string(total), std::to_string(total), Say(texts::kCheckRemoved, language)}));
    Outcome removed;
    if (const unsigned long left = work->Remove(); left != 0) {
        removed.Fail(Say(texts::kNotRemoved, language, {Plain(context.work), SystemErrorText(left, language)}));
    }
    ShowOutcome(output, texts::kCheckRemoved, removed, language);
    tally.Count(removed);
    Summary(output, context, facts, tally);
    if (const unsigned long unwritten = output.Save(report); unwritten != 0) {
        PrintLine(Say(texts::kCannotWriteReport, language, {Plain(report), SystemErrorText(unwritten, language)}));
    }
    KeepWindowOpen(language);
    if (tally.failed > 0) return kSomeFailed;
    return tally.notChecked > 0 ? kSomeNotChecked : kAllPassed;
}

}  // namespace mzb::check
