// The folder itself: whether its file system keeps another process out of a
// file held open, a line file at the longest path the component takes, and
// the leftover of a writer that was killed.
#include <windows.h>

#include <optional>
#include <vector>

#include "refhost/check/checks.h"
#include "refhost/check/copies.h"
#include "refhost/check/expected.h"
#include "refhost/check/judge.h"
#include "refhost/check/machine.h"
#include "refhost/check/placed.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// Line files at a path of the most characters that programs' 8-bit calls
// take, and at one past it, which the component reaches through the
// system's long paths.
constexpr std::size_t kPathLengths[] = {259, 400};

// The shortest name of a line file in them: eight characters and ".txt".
constexpr std::size_t kShortestName = 12;

// A path text of the length: folders of 40 characters below the base, and
// a file name filling the rest; nothing when the base is too long for a
// name of the shortest.
std::optional<std::string> PathOfLength(const std::string& base, std::size_t length) {
    constexpr std::size_t kFolderName = 40;
    std::string path = base;
    if (path.size() + kShortestName > length) return std::nullopt;
    while (length - path.size() > kFolderName + 1 + 100) {
        path += std::string(kFolderName, 'o') + "\\";
        files::MakeFolder(path);
    }
    return path + std::string(length - path.size() - 4, 'l') + ".txt";
}

// A line file at the path: made, an entry, a reset with its archive copy,
// whose path is longer still.
void LineFileAt(Outcome& outcome, ModuleRun& module, int number, const std::string& file, Language language) {
    module.SetClock(expected::Morning());
    Placed placed(module, "L" + std::to_string(number), number, file);
    ExpectClean(outcome, placed.Start(), language);
    ExpectClean(outcome, placed.Add("lang"), language);
    ExpectFile(outcome, file, expected::FileText({"lang"}), language);
    module.SetClock(expected::SecondLater());
    ExpectClean(outcome, placed.Reset(), language);
    ExpectFile(outcome, file, expected::FileText({}), language);
    const std::size_t cut = file.find_last_of('\\') + 1;
    const std::string folder = file.substr(0, cut);
    const std::string name = file.substr(cut);
    std::vector<std::string> names = {name};
    if (const auto archive = FoundArchiveCopy(outcome, folder, name, expected::SecondLater(), 1, language)) {
        ExpectFile(outcome, folder + *archive, expected::FileText({"lang"}), language);
        names.push_back(*archive);
    }
    ExpectNames(outcome, folder, names, language);
}

// Each length in a folder of its own; a length that the work folder passes
// already is not checked, and said so with how much too long the folder
// is, and the check is then not checked, never passed.
Outcome LongPath(const CheckContext& context) {
    CheckRun check(context);
    Outcome& outcome = check.outcome;
    if (!check.loaded()) return outcome;
    const Language language = context.language;
    int number = 1;
    std::string notChecked;
    std::string checked;
    for (const std::size_t length : kPathLengths) {
        const std::string base = context.Folder(("Lang" + std::to_string(length)).c_str());
        const std::optional<std::string> file = PathOfLength(base, length);
        if (!file) {
            const std::size_t over = base.size() + kShortestName - length;
            notChecked += (notChecked.empty() ? "" : "; ") +
                          Say(texts::kPathNotChecked, language,
                              {std::to_string(length), std::to_string(base.size()), std::to_string(over)});
            continue;
        }
        checked += (checked.empty() ? "" : ", ") + std::to_string(length);
        Outcome found;
        LineFileAt(found, check.module, number++, *file, language);
        for (Outcome::Failure failure : found.failures()) {
            failure.lines[0] = Say(texts::kAtLength, language, {std::to_string(length), failure.lines[0]});
            outcome.Fail(failure.lines, failure.times);
        }
        for (const LimitSeen& limit : found.limits()) outcome.Limit(limit);
    }
    if (!notChecked.empty() && !checked.empty()) notChecked += "; " + Say(texts::kPathChecked, language, {checked});
    if (!notChecked.empty()) outcome.NotChecked(notChecked);
    return outcome;
}

// A writer killed while it wrote its temporary file leaves it: the next
// change takes it over and leaves nothing but the line file.
Outcome Leftover(const CheckContext& context) {
    StartedRun started(context, "Rest", "K");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    const std::string leftover = started.folder + "~liste.txt.tmp";
    Placed& placed = *started.placed;
    ExpectClean(outcome, placed.Add("vorher"), language);
    if (!copies::LeaveKilledWriter(context.program, leftover) || !files::Exists(leftover)) {
        outcome.Fail(Say(texts::kNoLeftover, language, {PathText(leftover)}));
        return outcome;
    }
    ExpectClean(outcome, placed.Add("danach"), language);
    ExpectFile(outcome, started.file, expected::FileText({"vorher", "danach"}), language);
    ExpectNames(outcome, started.folder, {"liste.txt"}, language);
    return outcome;
}

// What the folder is, and whether a file held open sharing nothing keeps
// another process out, which the module's hold rests on (a sync folder or
// a share that drops sharing modes does not), and lets it in once closed.
Outcome Sharing(const CheckContext& context) {
    Outcome outcome;
    const Language language = context.language;
    const std::string file = context.Folder("Teilen") + "gehalten.txt";
    files::Write(file, "x");
    {
        const auto holder = HeldOpen(file, 0, language);
        const std::optional<unsigned long> held = copies::OpenFromAnotherProcess(context.program, file);
        if (held != std::optional<unsigned long>(ERROR_SHARING_VIOLATION)) {
            outcome.Differs(Say(texts::kOpenWhileHeld, language), std::to_string(ERROR_SHARING_VIOLATION),
                            held ? std::to_string(*held) : "-", language);
        }
    }
    const std::optional<unsigned long> free = copies::OpenFromAnotherProcess(context.program, file);
    if (free != std::optional<unsigned long>(0)) {
        outcome.Differs(Say(texts::kOpenWhenFree, language), "0", free ? std::to_string(*free) : "-", language);
    }
    // What the folder is, under an ok as under a FAIL.
    const std::string description = FolderDescription(context.work, language);
    if (outcome.ok()) outcome.Note(description);
    else outcome.Fail(description);
    return outcome;
}

}  // namespace

std::vector<Check> FolderSharingChecks() { return {{"sharing", texts::kCheckSharing, Sharing, Concern::Folder}}; }

std::vector<Check> FolderChecks() {
    return {ModuleCheck("long-paths", texts::kCheckLongPath, LongPath),
            ModuleCheck("leftover", texts::kCheckLeftover, Leftover, Concern::SharedFile)};
}

}  // namespace mzb::check
