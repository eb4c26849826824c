// The line file at work, each result worked out from the system's own date
// and time texts: the first file, entries with their stamps, a removal, the
// reset and the line limit with their archive copies, and the window.
#include <string>
#include <vector>

#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/judge.h"
#include "refhost/check/placed.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

const SYSTEMTIME kMorning = expected::Morning();
const SYSTEMTIME kSecondLater = expected::SecondLater();
const SYSTEMTIME kAfternoon = expected::Afternoon();

// What the add's step shows at $LN4.
std::string ShownLast(const Seen& seen) { return seen.Row().texts[4].value_or(std::string()); }

// An add that goes through: no error, the count and the last line shown.
void ExpectAdded(Outcome& outcome, const Seen& seen, const std::vector<std::string>& entries, Language language) {
    ExpectClean(outcome, seen, language);
    ExpectLineCount(outcome, seen, static_cast<int>(entries.size()), language);
    ExpectShown(outcome, seen, 4, entries.empty() ? std::string() : entries.back(), language);
}

// The default file below the host folder, which the module is told is the
// work folder: not there in the two steps of the delay, made with its title
// line in the first step; and a file that is there read as it is.
Outcome StartUp(const CheckContext& context) {
    CheckRun check(context);
    Outcome& outcome = check.outcome;
    if (!check.loaded()) return outcome;
    const Language language = context.language;
    const std::string data = context.Folder("Data");
    const std::string fresh = LineFilePath(data, "Merkzeilenbank7.txt");

    Placed first(check.module, "S", 7, "");
    Seen seen = first.SimStart();
    for (int step = 1; step <= 2; ++step) {
        seen.Append(first.Step());
        if (files::Exists(fresh)) outcome.Fail(Say(texts::kMadeTooEarly, language, {std::to_string(step)}));
    }
    const Seen firstStep = first.Step();
    seen.Append(firstStep);
    ExpectClean(outcome, seen, language);
    ExpectFile(outcome, fresh, expected::FileText({}), language);
    ExpectLineCount(outcome, firstStep, 0, language);
    ExpectShown(outcome, firstStep, 0, std::string(expected::kTitleLine), language);
    Seen ready;
    for (int step = 0; step < 4; ++step) ready = first.Step();
    if (ready.Row().ready != "5") {
        outcome.Differs(Say(texts::kReadyAfter, language), "5", ready.Row().ready, language);
    }

    const std::vector<std::string> entries = {"erster Eintrag", "zweiter Eintrag"};
    const std::string there = LineFilePath(data, "Merkzeilenbank8.txt");
    files::Write(there, expected::FileText(entries));
    Placed second(check.module, "T", 8, "");
    const Seen started = second.Start();
    ExpectClean(outcome, started, language);
    ExpectLineCount(outcome, started, 2, language);
    ExpectShown(outcome, started, 3, entries[0], language);
    ExpectShown(outcome, started, 4, entries[1], language);
    ExpectFile(outcome, there, expected::FileText(entries), language);
    return outcome;
}

// Every stamp mask the pins describe, in the morning and the afternoon.
Outcome Stamps(const CheckContext& context) {
    StartedRun started(context, "Stempel", "E");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    struct Case {
        const char* mask;
        const char* text;
        const SYSTEMTIME* time;
    };
    static const Case kCases[] = {
        {"5550", "Pumpe an", &kMorning},    {"0555", "Ventil zu", &kMorning},
        {"5000", "Wochentag", &kMorning},   {"0500", "Datum", &kMorning},
        {"0050", "Zeit", &kMorning},        {"0000", "ohne Stempel", &kMorning},
        {"5550", "Pumpe aus", &kAfternoon}, {"5555", "danach", &kAfternoon},
        {"0050", "Zeit", &kAfternoon},      {"9595", "nur die 5 gilt", &kAfternoon},
    };
    Placed& placed = *started.placed;
    std::vector<std::string> entries;
    for (const Case& c : kCases) {
        started.check.module.SetClock(*c.time);
        placed.Mask(c.mask);
        const Seen added = placed.Add(c.text);
        const auto line = [&c](expected::Forms forms) { return expected::EntryLine(c.text, c.mask, *c.time, forms); };
        entries.push_back(line(WrittenIn(outcome, ShownLast(added), line, *c.time, context.language)));
        ExpectAdded(outcome, added, entries, context.language);
    }
    ExpectFile(outcome, started.file, expected::FileText(entries), context.language);
    return outcome;
}

Outcome Removal(const CheckContext& context) {
    StartedRun started(context, "Entfernen", "R");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    Placed& placed = *started.placed;
    std::vector<std::string> entries;
    for (const char* text : {"eins", "zwei", "drei"}) {
        entries.push_back(text);
        ExpectAdded(outcome, placed.Add(text), entries, context.language);
    }
    while (!entries.empty()) {
        entries.pop_back();
        ExpectAdded(outcome, placed.Remove(), entries, context.language);
        ExpectFile(outcome, started.file, expected::FileText(entries), context.language);
    }
    return outcome;
}

// Two resets in one second: the second copy carries its number.
Outcome Reset(const CheckContext& context) {
    StartedRun started(context, "Archiv", "A");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    Placed& placed = *started.placed;
    const std::vector<std::vector<std::string>> rounds = {{"eins", "zwei", "drei"}, {"vier", "f\xFCnf"}};
    std::vector<std::string> names = {"liste.txt"};
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        started.check.module.SetClock(kMorning);
        std::vector<std::string> entries;
        for (const std::string& text : rounds[round]) {
            entries.push_back(text);
            ExpectAdded(outcome, placed.Add(text), entries, language);
        }
        started.check.module.SetClock(kSecondLater);
        const Seen reset = placed.Reset();
        ExpectAdded(outcome, reset, {}, language);
        ExpectFile(outcome, started.file, expected::FileText({}), language);
        const int number = static_cast<int>(round) + 1;
        if (const auto copy = FoundArchiveCopy(outcome, started.folder, "liste.txt", kSecondLater, number, language)) {
            names.push_back(*copy);
            ExpectFile(outcome, started.folder + *copy, expected::FileText(entries), language);
        }
    }
    ExpectNames(outcome, started.folder, names, language);
    return outcome;
}

// At the limit an add archives the full file and starts it anew with its entry.
Outcome LineLimit(const CheckContext& context) {
    constexpr int kLimit = 3;
    StartedRun started(context, "Grenze", "G", kLimit);
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    Placed& placed = *started.placed;
    std::vector<std::string> entries;
    std::vector<std::string> names = {"liste.txt"};
    const SYSTEMTIME times[] = {kMorning, kSecondLater, kAfternoon};
    for (int k = 1; k <= 3 * kLimit + 1; ++k) {
        const SYSTEMTIME& time = times[((k - 1) / kLimit) % 3];
        started.check.module.SetClock(time);
        const std::string text = "Eintrag " + std::to_string(k);
        if (static_cast<int>(entries.size()) == kLimit) {
            const Seen add = placed.Add(text);
            if (const auto copy = FoundArchiveCopy(outcome, started.folder, "liste.txt", time, 1, language)) {
                names.push_back(*copy);
                ExpectFile(outcome, started.folder + *copy, expected::FileText(entries), language);
            }
            entries = {text};
            ExpectAdded(outcome, add, entries, language);
        } else {
            entries.push_back(text);
            ExpectAdded(outcome, placed.Add(text), entries, language);
        }
        ExpectFile(outcome, started.file, expected::FileText(entries), language);
    }
    ExpectNames(outcome, started.folder, names, language);
    return outcome;
}

// The window: the title line, and the four lines that end at the position,
// moved by the clock within the file's entries; a hand edit shows at the
// next clock pulse; a line longer than the output takes is cut, the file
// keeps it whole.
Outcome Window(const CheckContext& context) {
    StartedRun started(context, "Fenster", "F");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    Placed& placed = *started.placed;
    std::vector<std::string> entries;
    for (int k = 1; k <= 6; ++k) {
        entries.push_back("Zeile " + std::to_string(k));
        ExpectAdded(outcome, placed.Add(entries.back()), entries, language);
    }
    const auto expectWindow = [&](const Seen& seen, int position) {
        ExpectNoProblems(outcome, seen, language);
        ExpectShown(outcome, seen, 0, std::string(expected::kTitleLine), language);
        for (int line = position, index = 4; line >= 1 && index >= 1; --line, --index) {
            ExpectShown(outcome, seen, index, entries[static_cast<std::size_t>(line - 1)], language);
        }
        // Above the first entry the window ends with an empty line.
        if (position < 4) ExpectShown(outcome, seen, 4 - position, "", language);
    };
    // Down to the first entry and once more, up to the last and once more.
    const int moves[] = {-1, -1, -1, -1, -1, -1, +1, +1, +1, +1, +1, +1};
    int position = 6;
    for (int move : moves) {
        position = std::max(1, std::min(6, position + move));
        expectWindow(placed.Clock(move > 0), position);
    }
    entries.push_back("von Hand");
    files::Write(started.file, expected::FileText(entries));
    Seen edited = placed.Clock(true);
    expectWindow(edited, 6);
    ExpectLineCount(outcome, edited, 7, language);
    edited = placed.Clock(true);
    expectWindow(edited, 7);

    const std::string text(250, 'x');
    placed.Mask("5550");
    const Seen added = placed.Add(text);
    const auto line = [&text](expected::Forms forms) { return expected::EntryLine(text, "5550", kMorning, forms); };
    const auto shown = [&line](expected::Forms forms) { return line(forms).substr(0, facts::kTextBufferSize - 1); };
    entries.push_back(line(WrittenIn(outcome, ShownLast(added), shown, kMorning, language)));
    ExpectClean(outcome, added, language);
    ExpectShown(outcome, added, 4, entries.back().substr(0, facts::kTextBufferSize - 1), language);
    ExpectFile(outcome, started.file, expected::FileText(entries), language);
    return outcome;
}

}  // namespace

std::vector<Check> LineFileChecks() {
    return {ModuleCheck("start-up", texts::kCheckStartUp, StartUp), ModuleCheck("stamps", texts::kCheckStamps, Stamps),
            ModuleCheck("remove", texts::kCheckRemove, Removal),    ModuleCheck("reset", texts::kCheckReset, Reset),
            ModuleCheck("limit", texts::kCheckLimit, LineLimit),    ModuleCheck("window", texts::kCheckWindow, Window)};
}

}  // namespace mzb::check
