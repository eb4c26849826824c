/*
 * Compares what a module run produced with what a check expects and writes each mismatch into the
 * caller's Outcome, so that one check can gather several failures before it ends. CheckRun loads
 * the module and StartedRun puts a started instance on top of it; the Expect functions then judge
 * the Seen that a step returned, or the files it left. Dates and times have a third result besides
 * right and wrong: a text in the component's form is noted as a limit, not as a failure. HeldOpen
 * alone reports by throwing, since it prepares a check and judges nothing.
 */
#include "refhost/check/judge.h"

#include <algorithm>

#include "refhost/check/expected.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/language/host_errors.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// As many texts of a list as a reader takes in.
constexpr std::size_t kMostListed = 8;

// Takes the component's text before Windows' text. Both are plain strings, so swapped arguments
// would compile and show the limit the wrong way round.
void NoteLimit(Outcome& outcome, LimitKind kind, const std::string& component, const std::string& windows,
               Language language) {
    outcome.Limit({kind, Quoted(component, language), Quoted(windows, language)});
}

}  // namespace

// Ten texts give the first eight, quoted and joined by ", ", and then the phrase for more with 10
// - 8 = 2.
std::string QuotedList(const std::vector<std::string>& texts, Language language) {
    if (texts.empty()) return Say(texts::kNoMessage, language);
    std::string list;
    for (std::size_t i = 0; i < texts.size() && i < kMostListed; ++i) {
        list += (list.empty() ? "" : ", ") + Quoted(texts[i], language);
    }
    if (texts.size() > kMostListed) {
        list += " " + Say(texts::kMore, language, {std::to_string(texts.size() - kMostListed)});
    }
    return list;
}

// Records limits but no failure: the caller still has to compare `came` with the text in the
// returned forms. The parameter `expected` hides the namespace of that name except in front of
// "::", where only namespaces and types are looked up.
expected::Forms WrittenIn(Outcome& outcome, const std::string& came,
                          const std::function<std::string(expected::Forms)>& expected, const SYSTEMTIME& time,
                          Language language) {
    using expected::Writer;
    // The first match wins, so where two forms give the same text, the order of FormsHere()
    // decides whether a limit is noted.
    for (const expected::Forms& forms : expected::FormsHere()) {
        if (expected(forms) != came) continue;
        if (forms.date == Writer::Component) {
            NoteLimit(outcome, LimitKind::Names, expected::DateText(time, Writer::Component), expected::DateText(time),
                      language);
        }
        // Judged apart from the date, so one text can note both limits.
        if (forms.time == Writer::Component) {
            NoteLimit(outcome, LimitKind::TimeFormat, expected::TimeText(time, Writer::Component),
                      expected::TimeText(time), language);
        }
        return forms;
    }
    return {};
}

std::vector<expected::ArchiveCopy> ArchiveCopiesIn(const std::string& folder, const std::string& lineFileName) {
    std::vector<expected::ArchiveCopy> copies;
    // The loop refers to a member of the temporary that List returns, which keeps the whole result
    // alive until the loop ends.
    for (const files::FolderEntry& entry : files::List(folder).value) {
        if (std::optional<expected::ArchiveCopy> copy = expected::ArchiveCopyOf(lineFileName, entry.name)) {
            copies.push_back(std::move(*copy));
        }
    }
    return copies;
}

// The expected name is built with the copy's own time and number, so these two can't show up as
// wrong here. The caller must have matched them first, as FoundArchiveCopy does.
void JudgeArchiveName(Outcome& outcome, const std::string& lineFileName, const expected::ArchiveCopy& copy,
                      const SYSTEMTIME& time, Language language) {
    using expected::Writer;
    const std::string windows =
        expected::ArchiveNameOf(lineFileName, expected::ArchiveDate(time), copy.time, copy.number);
    if (copy.name == windows) return;
    if (copy.date == expected::ArchiveDate(time, Writer::Component)) {
        NoteLimit(outcome, LimitKind::Names, copy.name, windows, language);
        return;
    }
    outcome.Differs(Say(texts::kArchiveName, language), Quoted(windows, language), Quoted(copy.name, language),
                    language);
}

std::optional<std::string> FoundArchiveCopy(Outcome& outcome, const std::string& folder,
                                            const std::string& lineFileName, const SYSTEMTIME& time, int number,
                                            Language language) {
    // The date is left out of the match, so that a copy with another date is found and judged
    // instead of being reported missing. Its real name is returned even when the judgement failed
    // it, and the caller can go on with the file that exists.
    for (const expected::ArchiveCopy& copy : ArchiveCopiesIn(folder, lineFileName)) {
        if (copy.time != expected::ArchiveTime(time) || copy.number != number) continue;
        JudgeArchiveName(outcome, lineFileName, copy, time, language);
        return copy.name;
    }
    // The folder and the name are simply joined, so `folder` must end with its separator.
    outcome.Fail(
        Say(texts::kFileMissing, language, {PathText(folder + expected::ArchiveName(lineFileName, time, number))}));
    return std::nullopt;
}

CheckRun::CheckRun(const CheckContext& context) : module(kCheckControlWord, context.progress) {
    const Seen seen = module.Load(context.module);
    // The clock is set only on a loaded module; after a failed load, the outcome already holds the
    // reasons.
    if (!module.Loaded()) ExpectNoProblems(outcome, seen, context.language);
    else module.SetClock(expected::Morning());
}

// `outcome` refers into `check`, which must therefore stay declared before it. ok() says only that
// an instance was placed; whether its start was clean stands in the outcome.
StartedRun::StartedRun(const CheckContext& context, const char* folderName, const std::string& id, long double limit)
    : check(context), outcome(check.outcome) {
    if (!check.loaded()) return;
    folder = context.Folder(folderName);
    file = LineFilePath(folder, "liste.txt");
    placed.emplace(check.module, id, 1, file);
    // The limit goes in before Start, so that the start already runs under it.
    if (limit > 0) placed->Limit(limit);
    ExpectClean(outcome, placed->Start(), context.language);
}

std::unique_ptr<refhost::FileHolder> HeldOpen(const std::string& file, std::int64_t milliseconds, Language language) {
    refhost::HoldMode mode;
    mode.read = mode.write = true;
    try {
        return std::make_unique<refhost::FileHolder>(file, mode, refhost::HoldTiming{milliseconds, 0});
    } catch (const refhost::SystemError& error) {
        // The system's error becomes a CheckFailure that names the file in the check's language;
        // exceptions of other types pass through unchanged.
        throw CheckFailure(
            Say(texts::kCannotHold, language, {PathText(file), SystemErrorText(error.code(), language)}));
    }
}

// A load error doesn't end the function: the problems seen are added after it, each as a failure
// of its own.
void ExpectNoProblems(Outcome& outcome, const Seen& seen, Language language) {
    if (seen.loadError != 0) {
        outcome.Fail(Say(texts::kCannotLoad, language,
                         {SystemErrorText(seen.loadError, language), std::to_string(seen.loadError)}));
    }
    for (const std::string& problem : seen.Problems()) outcome.Fail(Say(texts::kHostSaw, language, {Plain(problem)}));
}

void ExpectErrors(Outcome& outcome, const Seen& seen, const std::vector<std::string>& errors, Language language) {
    const std::vector<std::string> came = seen.Errors();
    // Whole lists are compared, so order and repetition count: "A", "B" against "B", "A" differs.
    if (came != errors)
        outcome.Differs(Say(texts::kModuleErrors, language), QuotedList(errors, language), QuotedList(came, language),
                        language);
}

void ExpectClean(Outcome& outcome, const Seen& seen, Language language) {
    ExpectNoProblems(outcome, seen, language);
    ExpectErrors(outcome, seen, {}, language);
}

void ExpectFile(Outcome& outcome, const std::string& path, const std::string& bytes, Language language) {
    const files::Result<std::string> read = files::Read(path);
    if (!read.ok()) {
        outcome.Fail(Say(texts::kFileMissing, language, {PathText(path)}));
        return;
    }
    const std::string& content = read.value;
    // The bytes alone decide. The split into lines below only finds the place to show.
    if (content == bytes) return;
    const std::vector<std::string> expected = expected::Lines(bytes);
    const std::vector<std::string> came = expected::Lines(content);
    std::size_t line = 0;
    while (line < expected.size() && line < came.size() && expected[line] == came[line]) ++line;
    const auto shownLine = [language](const std::vector<std::string>& lines, std::size_t at) {
        return at < lines.size() ? Quoted(lines[at], language) : Say(texts::kNoSuchLine, language);
    };
    std::string what = Say(texts::kFileLine, language, {PathText(path), std::to_string(line + 1)});
    if (line == expected.size() && line == came.size()) {
        // The lines agree; the line ends do not.
        outcome.Differs(what, Quoted(bytes, language), Quoted(content, language), language);
        return;
    }
    outcome.Differs(what, shownLine(expected, line), shownLine(came, line), language);
}

void ExpectLineCount(Outcome& outcome, const Seen& seen, int count, Language language) {
    const std::string came = seen.Row().lineCount;
    // Compared as text, so "05" does not pass for 5. An empty count is shown as "-".
    if (came != std::to_string(count)) {
        outcome.Differs(Say(texts::kLineCount, language), std::to_string(count), came.empty() ? "-" : came, language);
    }
}

void ExpectShown(Outcome& outcome, const Seen& seen, int index, const std::string& text, Language language) {
    const StepRow row = seen.Row();
    // `came` refers into the local `row`, which must outlive it. The index is not checked here;
    // the caller keeps it within the row's texts.
    const std::optional<std::string>& came = row.texts[static_cast<std::size_t>(index)];
    // An output that is absent fails even when the expected text is empty.
    if (!came || *came != text) {
        outcome.Differs(Say(texts::kShownLine, language, {std::to_string(index)}), Quoted(text, language),
                        came ? Quoted(*came, language) : "-", language);
    }
}

void ExpectNames(Outcome& outcome, const std::string& folder, std::vector<std::string> names, Language language) {
    // Only the expected names are sorted here, so the comparison relies on List giving its entries
    // in the same order as std::sort.
    std::sort(names.begin(), names.end());
    std::vector<std::string> came;
    for (const files::FolderEntry& entry : files::List(folder).value) came.push_back(entry.name);
    if (came != names) {
        outcome.Differs(Say(texts::kFolderHolds, language, {PathText(folder)}), QuotedList(names, language),
                        QuotedList(came, language), language);
    }
}

}  // namespace mzb::check
