/*
 * Runs a check in a child copy of the program and rebuilds its Outcome from the lines the child
 * prints. RunInCopy starts the child and polls it against the time limit; in the child, CheckRole
 * runs the check through RunCheckHere and prints what ReportLines makes of the outcome. Once the
 * child has ended, the parent passes its output to ReadReport. Both sides have to agree on the
 * line words, the numeric values of LimitKind and Cause, and the order of AllChecks().
 */
#include "refhost/check/check_copy.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "refhost/check/copies.h"
#include "refhost/check/preparation.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/src/desktop/child_host.h"
#include "refhost/src/language/host_errors.h"
#include "refhost/src/program/this_program.h"
#include "refhost/src/world/host_program.h"

namespace mzb::check {

namespace {

// What a copy prints: what it does while it runs ("doing MS TEXT", MS since
// its start), then its outcome ("fail TIMES", each line as "line TEXT",
// "note TEXT", "notchecked TEXT", "limit KIND COMPONENT<TAB>WINDOWS",
// "cause CAUSE[ LINE]" for a cause other than the module) and "end".
constexpr const char* kDoing = "doing";
constexpr const char* kFail = "fail";
constexpr const char* kLine = "line";
constexpr const char* kNote = "note";
constexpr const char* kNotChecked = "notchecked";
constexpr const char* kLimit = "limit";
constexpr const char* kCause = "cause";
constexpr const char* kEnd = "end";

using copies::FirstWord;

// A number of the copy's report as one of `count` values, or nothing.
std::optional<int> Numbered(const std::string& word, int count) {
    const int number = std::atoi(word.c_str());
    // atoi gives 0 for text that is no number, so the value is turned back into text and compared:
    // "x" becomes "0" and is refused, as is "07". The range test keeps the callers' casts to an
    // enum within its values.
    if (word != std::to_string(number) || number < 0 || number >= count) return std::nullopt;
    return number;
}

// Why the check could not start a copy of itself: this machine's doing.
Outcome NotStarted(const copies::CopyNotStarted& error, Language language) {
    Outcome outcome;
    outcome.Fail(Say(texts::kCannotStartCopy, language, {SystemErrorText(error.code(), language)}));
    outcome.Cause(Cause::Machine);
    return outcome;
}

Outcome TimedOut(const CopyReport& report, int limitSeconds, Language language) {
    Outcome outcome;
    const std::string limit = std::to_string(limitSeconds);
    if (!report.doing) {
        outcome.Fail(Say(texts::kTimedOutUnsaid, language, {limit}));
        return outcome;
    }
    // With a limit of 60 s and a last line at 12400 ms, this gives 47600 ms, shown rounded as 48
    // s. The parent looks at the clock only between waits, so a line can come after the limit; the
    // clamp keeps that from giving a negative time.
    const std::int64_t since = std::max<std::int64_t>(0, std::int64_t{limitSeconds} * 1000 - report.doing->atMs);
    outcome.Fail(Say(texts::kTimedOut, language, {limit, std::to_string((since + 500) / 1000), report.doing->text}));
    return outcome;
}

}  // namespace

std::vector<std::string> ReportLines(const Outcome& outcome) {
    std::vector<std::string> lines;
    const auto add = [&lines](const char* word, const std::string& text) { lines.push_back(word + (" " + text)); };
    for (const Outcome::Failure& failure : outcome.failures()) {
        // The count goes ahead of its lines because ReadReport applies the last count it read to
        // the lines that follow.
        add(kFail, std::to_string(failure.times));
        for (const std::string& line : failure.lines) add(kLine, line);
    }
    if (!outcome.note().empty()) add(kNote, outcome.note());
    if (!outcome.notCheckedReason().empty()) add(kNotChecked, outcome.notCheckedReason());
    for (const LimitSeen& limit : outcome.limits()) {
        // ReadReport splits at the first tab, so the component's text must not contain one.
        add(kLimit, std::to_string(static_cast<int>(limit.kind)) + " " + limit.component + "\t" + limit.windows);
    }
    if (outcome.cause() != Cause::Module || !outcome.causeLine().empty()) {
        const std::string cause = std::to_string(static_cast<int>(outcome.cause()));
        add(kCause, outcome.causeLine().empty() ? cause : cause + " " + outcome.causeLine());
    }
    // RunInCopy takes a report without this line as a copy that ended early, so it must stay last.
    lines.push_back(kEnd);
    return lines;
}

// Collects "line" texts until another word comes, then stores them as one failure. Of several
// "doing" lines the last one stands, and unknown words are ignored.
CopyReport ReadReport(const std::vector<std::string>& lines) {
    CopyReport report;
    std::vector<std::string> failure;
    int times = 0;
    const auto flush = [&] {
        if (!failure.empty()) report.outcome.Fail(std::move(failure), times);
        failure.clear();
    };
    for (const std::string& line : lines) {
        const auto [word, rest] = FirstWord(line);
        if (word == kLine) {
            failure.push_back(rest);
            continue;
        }
        // Must run before the word is handled, while `times` still belongs to the collected lines.
        // In "fail 2", "line a", "fail 1", "line b", the second "fail" first stores a with 2, then
        // sets the count to 1.
        flush();
        if (word == kDoing) {
            const auto [at, text] = FirstWord(rest);
            report.doing = LastDoing{std::atoll(at.c_str()), text};
        } else if (word == kFail) {
            times = std::atoi(rest.c_str());
        } else if (word == kNote) {
            report.outcome.Note(rest);
        } else if (word == kNotChecked) {
            report.outcome.NotChecked(rest);
        } else if (word == kLimit) {
            const auto [kind, texts] = FirstWord(rest);
            const std::size_t tab = texts.find('\t');
            const std::optional<int> number = Numbered(kind, kLimitKinds);
            if (tab != std::string::npos && number) {
                report.outcome.Limit({static_cast<LimitKind>(*number), texts.substr(0, tab), texts.substr(tab + 1)});
            }
        } else if (word == kCause) {
            const auto [cause, causeLine] = FirstWord(rest);
            if (const std::optional<int> number = Numbered(cause, kCauses)) {
                report.outcome.Cause(static_cast<Cause>(*number), causeLine);
            }
        } else if (word == kEnd) {
            report.ended = true;
        }
    }
    // Keeps the last failure when the output breaks off right after its lines; "end" would already
    // have stored it.
    flush();
    return report;
}

// Turns the exceptions caught here into an outcome, so that a copy can still print a full report.
// Handlers are tried in order, so std::exception stays last: further up it would take those below
// that derive from it. A folder that is too long counts as not checked, not as failed.
Outcome RunCheckHere(const Check& check, const CheckContext& context) {
    try {
        return check.run(context);
    } catch (const copies::CopyNotStarted& error) {
        return NotStarted(error, context.language);
    } catch (const FolderTooLong& tooLong) {
        Outcome outcome;
        outcome.NotChecked(Say(texts::kFolderTooLong, context.language,
                               {std::to_string(tooLong.folderLength()), std::to_string(kLongestLineFileFolder)}));
        return outcome;
    } catch (const CheckFailure& failure) {
        Outcome outcome;
        outcome.Fail(Say(texts::kCouldNotRun, context.language, {failure.what()}));
        return outcome;
    } catch (const refhost::SystemError& error) {
        Outcome outcome;
        outcome.Fail(Say(texts::kCouldNotRun, context.language, {SystemErrorText(error.code(), context.language)}));
        return outcome;
    } catch (const std::exception& error) {
        Outcome outcome;
        outcome.Fail(Say(texts::kCouldNotRun, context.language, {Plain(error.what())}));
        return outcome;
    }
}

CopiedOutcome RunInCopy(const CheckContext& context, std::size_t index, const Check& check,
                        const std::function<void(int seconds)>& waited) {
    std::unique_ptr<refhost::ChildHost> child;
    try {
        // CheckRole reads the four arguments after the option by position, so their order here
        // must match.
        child = copies::StartCopy(context.program,
                                  {copies::kCheckOption, std::to_string(index),
                                   copies::LanguageArgument(context.language), context.module, context.work},
                                  true);
    } catch (const copies::CopyNotStarted& error) {
        return {NotStarted(error, context.language), false};
    }
    const ULONGLONG started = GetTickCount64();
    bool timedOut = false;
    for (;;) {
        // A copy that ends during the wait is not counted as timed out, even if the limit passed
        // meanwhile. The limit is tested only after a wait, so the kill can come up to about a
        // second late.
        if (child->WaitForEnd(1000)) break;
        const ULONGLONG elapsed = GetTickCount64() - started;
        if (elapsed >= static_cast<ULONGLONG>(check.limitSeconds) * 1000) {
            child->KillNow();
            // The copy has to be gone before its output is taken below.
            child->WaitForEnd(std::nullopt);
            timedOut = true;
            break;
        }
        waited(static_cast<int>(elapsed / 1000));
    }
    const CopyReport report = ReadReport(child->TakeOutputLines());
    if (timedOut) return {TimedOut(report, check.limitSeconds, context.language), true};
    // A crash ends up here, and so does a copy that refused its arguments. Failures read from a
    // partial report are dropped in favour of the exit code and the last thing the copy said it
    // was doing.
    if (!report.ended) {
        CopiedOutcome copied;
        copied.outcome.Fail(Say(texts::kEndedEarly, context.language,
                                {std::to_string(child->ExitCode()),
                                 report.doing ? report.doing->text : Say(texts::kNothingSaid, context.language)}));
        return copied;
    }
    return {report.outcome, false};
}

// Returns 2 without printing when the argument count or the index is wrong. A failed check still
// returns 0, as its result travels in the printed lines.
int CheckRole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4) return 2;
    const std::vector<Check> all = AllChecks();
    const std::size_t index = std::strtoul(arguments[0].c_str(), nullptr, 10);
    if (index >= all.size()) return 2;
    const ULONGLONG started = GetTickCount64();
    CheckContext context;
    context.language = copies::LanguageOf(arguments[1]);
    context.program = ThisProgram();
    context.module = arguments[2];
    context.work = arguments[3];
    // Printed while the check runs, whereas the outcome follows only after it returns; for a copy
    // killed at its limit, these lines are what the parent has to go on.
    context.progress = Progress(context.language, [started](const std::string& text) {
        copies::Print(std::string(kDoing) + " " + std::to_string(GetTickCount64() - started) + " " + text);
    });
    // The name is appended as it is, so the work folder must come with its trailing separator.
    refhost::host_program::Answer(context.work + kHostProgramName);
    for (const std::string& line : ReportLines(RunCheckHere(all[index], context))) copies::Print(line);
    return 0;
}

}  // namespace mzb::check
