#include "judge.h"

#include <algorithm>

#include "expected.h"
#include "files/win32_files.h"
#include "shown_text.h"
#include "texts.h"

namespace mzb::check {

namespace files = refhost::files;

std::string QuotedList(const std::vector<std::string>& texts, Language language) {
    if (texts.empty()) return Say(texts::kNoMessage, language);
    std::string list;
    for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + Quoted(text, language);
    return list;
}

CheckRun::CheckRun(const CheckContext& context) : module(kCheckControlWord, context.progress) {
    const Seen seen = module.Load(context.module);
    if (!module.Loaded()) ExpectNoProblems(outcome, seen, context.language);
    else module.SetClock(expected::Morning());
}

void ExpectNoProblems(Outcome& outcome, const Seen& seen, Language language) {
    if (seen.loadError != 0) {
        outcome.Fail(Say(texts::kCannotLoad, language,
                         {SystemErrorText(seen.loadError, language), std::to_string(seen.loadError)}));
    }
    for (const std::string& problem : seen.Problems()) outcome.Fail(Say(texts::kHostSaw, language, {Plain(problem)}));
}

void ExpectErrors(Outcome& outcome, const Seen& seen, const std::vector<std::string>& errors, Language language) {
    const std::vector<std::string> came = seen.Errors();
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
        outcome.Fail(Say(texts::kFileMissing, language, {Plain(path)}));
        return;
    }
    const std::string& content = read.value;
    if (content == bytes) return;
    const std::vector<std::string> expected = expected::Lines(bytes);
    const std::vector<std::string> came = expected::Lines(content);
    std::size_t line = 0;
    while (line < expected.size() && line < came.size() && expected[line] == came[line]) ++line;
    const auto shownLine = [language](const std::vector<std::string>& lines, std::size_t at) {
        return at < lines.size() ? Quoted(lines[at], language) : Say(texts::kNoSuchLine, language);
    };
    std::string what = Say(texts::kFileLine, language, {Plain(path), std::to_string(line + 1)});
    if (line == expected.size() && line == came.size()) {
        // The lines agree; the line ends do not.
        outcome.Differs(what, Quoted(bytes, language), Quoted(content, language), language);
        return;
    }
    outcome.Differs(what, shownLine(expected, line), shownLine(came, line), language);
}

void ExpectLineCount(Outcome& outcome, const Seen& seen, int count, Language language) {
    const std::string came = seen.Row().lineCount;
    if (came != std::to_string(count)) {
        outcome.Differs(Say(texts::kLineCount, language), std::to_string(count), came.empty() ? "-" : came, language);
    }
}

void ExpectShown(Outcome& outcome, const Seen& seen, int index, const std::string& text, Language language) {
    const StepRow row = seen.Row();
    const std::optional<std::string>& came = row.texts[static_cast<std::size_t>(index)];
    if (!came || *came != text) {
        outcome.Differs(Say(texts::kShownLine, language, {std::to_string(index)}), Quoted(text, language),
                        came ? Quoted(*came, language) : "-", language);
    }
}

void ExpectNames(Outcome& outcome, const std::string& folder, std::vector<std::string> names, Language language) {
    std::sort(names.begin(), names.end());
    std::vector<std::string> came;
    for (const files::FolderEntry& entry : files::List(folder).value) came.push_back(entry.name);
    if (came != names) {
        outcome.Differs(Say(texts::kFolderHolds, language, {Plain(folder)}), QuotedList(names, language),
                        QuotedList(came, language), language);
    }
}

}  // namespace mzb::check
