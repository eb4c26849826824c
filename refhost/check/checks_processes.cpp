// Several processes on one line file at once, as several host programs
// share one: copies of the check add entries as fast as they can, with no
// limit and at a limit. Nothing may be lost or doubled, and every archive
// copy holds exactly the limit's entries.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>

#include "platform/waiting.h"
#include "refhost/check/checks.h"
#include "refhost/check/copies.h"
#include "refhost/check/expected.h"
#include "refhost/check/judge.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/reporting/failed_adds.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

using refhost::AddCall;
using refhost::FailedAdd;
using refhost::FailedAddCause;

// The writers' clock.
const SYSTEMTIME kWritersClock = expected::Morning();
constexpr const char* kLineFile = "liste.txt";

// The archive copies in the folder in the order they were made, found by
// their form whatever their date and time: the writers' clock stands still,
// so they carry the copy numbers 1, 2, ...; and the names of anything else
// beside the line file.
struct FolderContent {
    std::vector<expected::ArchiveCopy> copies;
    std::vector<std::string> others;
};

FolderContent Content(const std::string& folder) {
    FolderContent content;
    for (const files::FolderEntry& entry : files::List(folder).value) {
        if (entry.name == kLineFile) continue;
        std::optional<expected::ArchiveCopy> copy = expected::ArchiveCopyOf(kLineFile, entry.name);
        if (copy) content.copies.push_back(std::move(*copy));
        else content.others.push_back(entry.name);
    }
    std::sort(content.copies.begin(), content.copies.end(),
              [](const expected::ArchiveCopy& a, const expected::ArchiveCopy& b) {
                  return std::tie(a.time, a.number) < std::tie(b.time, b.number);
              });
    return content;
}

// Each date and time the copies' names hold, judged once with the first
// copy of it.
void JudgeCopyNames(Outcome& outcome, const std::vector<expected::ArchiveCopy>& copies, Language language) {
    std::set<std::pair<std::string, std::string>> judged;
    for (const expected::ArchiveCopy& copy : copies) {
        if (judged.insert({copy.date, copy.time}).second) {
            JudgeArchiveName(outcome, kLineFile, copy, kWritersClock, language);
        }
    }
}

// The entries of a file below its title line; nothing when it is not a
// title line and whole lines.
std::optional<std::vector<std::string>> Entries(const std::string& path) {
    const files::Result<std::string> read = files::Read(path);
    const std::string& bytes = read.value;
    const std::string title = expected::FileText({});
    if (!read.ok() || bytes.compare(0, title.size(), title) != 0 || bytes.back() != '\n') return std::nullopt;
    std::vector<std::string> lines = expected::Lines(bytes);
    lines.erase(lines.begin());
    return lines;
}

// Every entry whose add went through stands exactly once, in the order of
// its writer; nothing else stands there; the writers took turns.
void JudgeEntries(Outcome& outcome, const std::vector<std::string>& lines,
                  const std::vector<copies::WriterReport>& reports, Language language) {
    std::map<std::string, int> seen;
    std::map<std::string, std::string> writerOf;
    std::map<std::string, std::size_t> orderOf;
    for (const copies::WriterReport& report : reports) {
        for (std::size_t i = 0; i < report.added.size(); ++i) {
            writerOf[report.added[i]] = report.id;
            orderOf[report.added[i]] = i;
        }
    }
    std::map<std::string, std::size_t> lastOf;
    std::vector<std::string> foreign, doubled, unordered;
    int switches = 0;
    std::string previousWriter;
    for (const std::string& line : lines) {
        const auto writer = writerOf.find(line);
        if (writer == writerOf.end()) {
            foreign.push_back(line);
            continue;
        }
        if (++seen[line] == 2) doubled.push_back(line);
        const auto last = lastOf.find(writer->second);
        if (last != lastOf.end() && orderOf[line] <= last->second) unordered.push_back(line);
        lastOf[writer->second] = orderOf[line];
        if (!previousWriter.empty() && previousWriter != writer->second) ++switches;
        previousWriter = writer->second;
    }
    std::vector<std::string> lost;
    for (const auto& [entry, writer] : writerOf) {
        if (seen.count(entry) == 0) lost.push_back(entry);
    }
    const auto fail = [&](const Counted& counted, const std::vector<std::string>& which) {
        if (!which.empty()) {
            outcome.Fail(
                SayCount(counted, static_cast<long long>(which.size()), language, {Quoted(which.front(), language)}));
        }
    };
    fail(texts::kLost, lost);
    fail(texts::kDoubled, doubled);
    fail(texts::kForeign, foreign);
    fail(texts::kOutOfOrder, unordered);
    if (reports.size() > 1 && switches == 0 && lost.empty()) outcome.Fail(Say(texts::kNotTogether, language));
}

// The failed adds that waited out a busy computer, for the note under an ok.
struct WaitedOut {
    int adds = 0;
    std::int64_t longestAhead = 0;  // microseconds
};

// A failed add is a fault of the waiting when it was passed again and again
// or waited for nobody; behind the others' adds all the time it is what a
// busy computer gives. One line per copy and cause.
WaitedOut JudgeFailures(Outcome& outcome, const std::vector<copies::WriterReport>& reports, Language language) {
    std::vector<AddCall> calls;
    std::map<std::string, std::string> shownFailure;  // the entry, its error
    for (const copies::WriterReport& report : reports) {
        calls.insert(calls.end(), report.calls.begin(), report.calls.end());
        for (const std::string& failed : report.failed) shownFailure[failed.substr(0, failed.find(' '))] = failed;
    }
    std::map<std::pair<std::string, FailedAddCause>, std::vector<FailedAdd>> faults;
    WaitedOut waitedOut;
    for (const FailedAdd& failed : JudgeFailedAdds(calls)) {
        if (failed.cause == FailedAddCause::BusyMachine) {
            ++waitedOut.adds;
            waitedOut.longestAhead = std::max(waitedOut.longestAhead, failed.longestAhead);
        } else {
            faults[{failed.call.writer, failed.cause}].push_back(failed);
        }
    }
    for (const auto& [key, failed] : faults) {
        const FailedAdd& first = failed.front();
        const long long count = static_cast<long long>(failed.size());
        const std::string shown = shownFailure[first.call.entry];
        if (key.second == FailedAddCause::Passed) {
            outcome.Fail(SayCount(texts::kAddsPassed, count, language,
                                  {key.first, first.passedBy, std::to_string(first.passes), shown}));
        } else {
            outcome.Fail(SayCount(texts::kAddsFailedAlone, count, language, {key.first, shown}));
        }
    }
    return waitedOut;
}

std::string Milliseconds(std::int64_t microseconds) { return std::to_string((microseconds + 500) / 1000); }

// The wait bound of a step in seconds, with the language's decimal mark.
std::string WaitBound(Language language) {
    constexpr std::uint32_t kBound = platform::kWaitBoundMilliseconds;
    std::string seconds = std::to_string(kBound / 1000);
    if (kBound % 1000 != 0) {
        std::string fraction = std::to_string(1000 + kBound % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        seconds += (language == Language::German ? "," : ".") + fraction;
    }
    return Say(texts::kSeconds, language, {seconds});
}

// One run of the writers on a line file of their own, judged: what the
// copies saw, their failed adds, the folder, the copies and the file.
WaitedOut WritersRound(Outcome& outcome, const CheckContext& context, const char* folderName, int writers, int count,
                       int limit) {
    const Language language = context.language;
    const std::string folder = context.Folder(folderName);
    const std::string file = LineFilePath(folder, kLineFile);
    files::Write(file, expected::FileText({}));
    const std::vector<copies::WriterReport> reports =
        copies::RunWriters({context.program, context.module, file, writers, count, limit}, context.progress);
    for (const copies::WriterReport& report : reports) {
        for (const std::string& problem : report.problems) {
            outcome.Fail(Say(texts::kCopySaw, language, {report.id, problem}));
        }
    }
    const WaitedOut waitedOut = JudgeFailures(outcome, reports, language);
    const FolderContent content = Content(folder);
    if (!content.others.empty()) {
        outcome.Differs(Say(texts::kFolderHolds, language, {PathText(folder)}),
                        Quoted(kLineFile, language) + ", " + Say(texts::kArchiveCopies, language),
                        QuotedList(content.others, language), language);
    }
    JudgeCopyNames(outcome, content.copies, language);
    std::vector<std::string> lines;
    for (const expected::ArchiveCopy& copy : content.copies) {
        const std::optional<std::vector<std::string>> held = Entries(folder + copy.name);
        if (!held) {
            outcome.Fail(Say(texts::kNotWhole, language, {PathText(copy.name)}));
            continue;
        }
        if (static_cast<int>(held->size()) != limit) {
            outcome.Differs(Say(texts::kCopyHolds, language, {PathText(copy.name)}), std::to_string(limit),
                            std::to_string(held->size()), language);
        }
        lines.insert(lines.end(), held->begin(), held->end());
    }
    if (limit == 0 && !content.copies.empty()) outcome.Fail(Say(texts::kCopiesWithoutLimit, language));
    const std::optional<std::vector<std::string>> current = Entries(file);
    if (!current) {
        outcome.Fail(Say(texts::kNotWhole, language, {kLineFile}));
    } else {
        if (limit > 0 && static_cast<int>(current->size()) > limit) {
            outcome.Differs(Say(texts::kCopyHolds, language, {kLineFile}), "<= " + std::to_string(limit),
                            std::to_string(current->size()), language);
        }
        lines.insert(lines.end(), current->begin(), current->end());
    }
    JudgeEntries(outcome, lines, reports, language);
    return waitedOut;
}

// A round of writers at a limit, in a folder of its own.
struct Round {
    const char* folder;
    int limit;
};

// The rounds one after the other; at a limit, what a round found says
// which. Adds that waited out a busy computer are noted when all passed.
Outcome Writers(const CheckContext& context, int writers, int count, std::initializer_list<Round> rounds) {
    Outcome outcome;
    WaitedOut waitedOut;
    for (const Round& round : rounds) {
        Outcome found;
        const WaitedOut waited = WritersRound(found, context, round.folder, writers, count, round.limit);
        waitedOut.adds += waited.adds;
        waitedOut.longestAhead = std::max(waitedOut.longestAhead, waited.longestAhead);
        for (Outcome::Failure failure : found.failures()) {
            if (round.limit > 0) {
                failure.lines[0] =
                    Say(texts::kAtLimit, context.language, {std::to_string(round.limit), failure.lines[0]});
            }
            outcome.Fail(failure.lines, failure.times);
        }
        for (const LimitSeen& limit : found.limits()) outcome.Limit(limit);
    }
    if (waitedOut.adds > 0) {
        outcome.Note(SayCount(texts::kAddsWaitedOut, waitedOut.adds, context.language,
                              {Milliseconds(waitedOut.longestAhead), WaitBound(context.language)}));
    }
    return outcome;
}

// As many adds as a busy moment of a desktop brings. At a limit of one,
// every add but the first meets a full file and archives it, so that a
// module that lets go of the file in between is caught.
constexpr int kAdds = 100;

Outcome TwoWriters(const CheckContext& context) { return Writers(context, 2, kAdds, {{"Zwei", 0}}); }
Outcome ThreeWriters(const CheckContext& context) { return Writers(context, 3, kAdds, {{"Drei", 0}}); }
Outcome TwoWritersAtLimit(const CheckContext& context) {
    return Writers(context, 2, kAdds, {{"Zwei1", 1}, {"Zwei4", 4}});
}
Outcome ThreeWritersAtLimit(const CheckContext& context) {
    return Writers(context, 3, kAdds, {{"Drei1", 1}, {"Drei7", 7}});
}

// Long enough for the rounds on a slow share; the copies' own time limits
// lie below it.
constexpr int kWritersSeconds = 240;

Check WritersCheck(const char* id, const Phrase& name, Outcome (*run)(const CheckContext&)) {
    return {id, name, run, Concern::SharedFile, kWritersSeconds};
}

}  // namespace

std::vector<Check> ProcessChecks() {
    return {WritersCheck("two-writers", texts::kCheckTwoWriters, TwoWriters),
            WritersCheck("three-writers", texts::kCheckThreeWriters, ThreeWriters),
            WritersCheck("two-at-limit", texts::kCheckTwoAtLimit, TwoWritersAtLimit),
            WritersCheck("three-at-limit", texts::kCheckThreeAtLimit, ThreeWritersAtLimit)};
}

}  // namespace mzb::check
