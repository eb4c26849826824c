// Merkzeilenbank_t-check: checks the module on the machine it is to run on,
// in a folder of the user's choice, with the reference host's own parts,
// and reports each check with what was expected and what came.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/component_facts.h"
#include "check_options.h"
#include "check_output.h"
#include "check_version.h"
#include "checks.h"
#include "copies.h"
#include "expected.h"
#include "host_errors.h"
#include "host_program.h"
#include "long_paths.h"
#include "machine.h"
#include "shown_text.h"
#include "texts.h"
#include "work_area.h"
#include "this_program.h"
#include "x87.h"

namespace {

using namespace mzb::check;

// kCannotRun stands for a wrong command line and for a folder, module or work folder that
// RunChecks can't use, so no check has run then. A report that can't be written leaves the status
// as the checks made it.
enum ExitStatus { kAllPassed = 0, kSomeFailed = 1, kCannotRun = 2 };

constexpr const char* kReportName = "Merkzeilenbank_t-check.txt";
// The host program as the module sees it: in the work folder, so that its
// default files lie there too.
constexpr const char* kHostProgramName = "Simulation.exe";

// GetTempPathA returns the length without the closing null, and 0 when it fails, so a failure
// gives an empty string. RunChecks puts the result through the same folder test as a folder the
// user named.
std::string TemporaryFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    return std::string(path, length);
}

// Started by a double-click, the check is the only process on a console of
// its own, which closes with it.
bool OnItsOwnConsole() {
    // Room for two is enough: the call returns how many processes share the console even when they
    // don't fit, so 1 means this one alone. GetConsoleMode fails when the input is redirected, and
    // then there is nobody to press Enter.
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
}

void KeepWindowOpen(Language language) {
    if (!OnItsOwnConsole()) return;
    PrintLine("");
    PrintLine(Say(texts::kPressEnter, language));
    // Reads on to the end of the line, so other keys typed before Enter don't end the wait. EOF
    // ends it too, or a closed input would loop forever.
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

// Prints each part between line feeds as a line of its own, because PrintLine adds the line end
// itself. "a\nb" gives two lines; a text that ends in a line feed gives an empty line last, and an
// empty text gives one empty line.
void PrintText(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        PrintLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Counts characters, not bytes, by leaving out the UTF-8 continuation bytes (10xxxxxx). An umlaut
// such as C3 BC is two bytes and counts as 1, so labels in German still line up.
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

void Header(CheckOutput& output, const CheckContext& context, const std::string& report) {
    const Language language = context.language;
    const SYSTEMTIME example = expected::Morning();
    const std::optional<std::string> version = FileVersionOf(context.module);
    const std::optional<std::string> sha256 = Sha256Of(context.module);
    const std::vector<HeaderLine> lines = {
        {&texts::kModule, Plain(context.module)},
        {&texts::kVersion, version ? *version : Say(texts::kNoVersion, language)},
        {&texts::kSha256, sha256 ? *sha256 : "-"},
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
    // The widest label has to be known before the first line goes out, hence two passes over the
    // list. It is measured in the report's language, as the labels differ in length between
    // languages.
    std::size_t width = 0;
    for (const HeaderLine& line : lines) width = std::max(width, Width(Say(*line.label, language)));
    output.Line(Say(texts::kTitle, language, {kCheckVersion}));
    for (const HeaderLine& line : lines) {
        const std::string label = Say(*line.label, language);
        // With a widest label of 13, a label of 5 gets 10 spaces and the widest gets 2, so the
        // values all start in the same column. Since width is the maximum, the subtraction can't
        // wrap below zero.
        output.Line(label + std::string(width + 2 - Width(label), ' ') + line.value);
    }
    output.Line("");
}

// Turns an exception from a check into a failure of that check, so that the checks after it still
// run and RunChecks still gets to remove the work folder and save the report.
Outcome RunOne(const Check& check, const CheckContext& context) {
    try {
        return check.run(context);
    } catch (const std::exception& error) {
        Outcome outcome;
        outcome.Fail(Say(texts::kCouldNotRun, context.language, {Plain(error.what())}));
        return outcome;
    }
}

// A check's line, and under a failure what went wrong: each failure once,
// with how often it was seen, the first few of them.
void ShowOutcome(CheckOutput& output, const Phrase& name, const Outcome& outcome, Language language) {
    // Limits different failures, not how often they were seen: of 15 failures 12 are shown and the
    // closing line says 3 more.
    constexpr std::size_t kMostShown = 12;
    output.Line((outcome.ok() ? "ok    " : "FAIL  ") + Say(name, language));
    if (!outcome.note().empty()) output.Line("      " + outcome.note());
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

// Settles the folder, the module and the work folder first, each with its own message and
// kCannotRun, so nothing goes into the report until the checks can run. The report lies in the
// chosen folder and not in the work folder, which is removed before the report is saved.
int RunChecks(const CheckOptions& options, Language language) {
    const std::string program = mzb::refhost::ThisProgramPath();
    const std::string folder =
        files::AsFolder(options.folder.empty() ? TemporaryFolder() : files::FullPath(options.folder));
    if (!files::IsFolder(folder)) {
        PrintLine(Say(texts::kNoFolder, language, {Plain(folder)}));
        KeepWindowOpen(language);
        return kCannotRun;
    }
    const std::string module = options.module.empty()
                                   ? mzb::refhost::FolderOfPath(program) + std::string(mzb::facts::kModuleName)
                                   : files::FullPath(options.module);
    // A folder of the module's name exists too, so existence alone isn't enough.
    if (!files::Exists(module) || files::IsFolder(module)) {
        PrintLine(Say(texts::kNoModule, language, {Plain(module)}));
        KeepWindowOpen(language);
        return kCannotRun;
    }
    unsigned long error = 0;
    std::optional<WorkArea> work = WorkArea::Make(folder, error);
    if (!work) {
        PrintLine(Say(texts::kNoWorkFolder, language, {Plain(folder), std::to_string(error)}));
        KeepWindowOpen(language);
        return kCannotRun;
    }
    CheckContext context;
    context.language = language;
    context.program = program;
    context.module = module;
    context.work = work->Folder();
    // Has to come before the checks: StartUp gives the module no file path and expects the default
    // files in the Data folder below the work folder.
    mzb::refhost::host_program::Answer(context.work + kHostProgramName);

    CheckOutput output;
    const std::string report = folder + kReportName;
    Header(output, context, report);
    int passed = 0;
    int failed = 0;
    for (const Check& check : AllChecks()) {
        const Outcome outcome = RunOne(check, context);
        ShowOutcome(output, check.name, outcome, language);
        ++(outcome.ok() ? passed : failed);
    }
    // Removing the work folder counts as a check of its own, so a folder left behind makes the
    // whole run fail. It comes after the last check, since they keep their files there.
    Outcome removed;
    if (const unsigned long left = work->Remove(); left != 0) {
        removed.Fail(Say(texts::kNotRemoved, language, {Plain(context.work), std::to_string(left)}));
    }
    ShowOutcome(output, texts::kCheckRemoved, removed, language);
    ++(removed.ok() ? passed : failed);
    output.Line("");
    output.Line(Say(texts::kSummary, language, {std::to_string(passed), std::to_string(failed)}));
    // Saved after the summary so that the report holds it. The message about a failed save goes
    // through PrintLine alone, as the report can no longer take it.
    if (const unsigned long unwritten = output.Save(report); unwritten != 0) {
        PrintLine(Say(texts::kCannotWriteReport, language, {Plain(report), std::to_string(unwritten)}));
    }
    KeepWindowOpen(language);
    return failed == 0 ? kAllPassed : kSomeFailed;
}

int RunRole(const CheckOptions& options) {
    if (options.role == copies::kWriterOption) return copies::WriterRole(options.roleArguments);
    if (options.role == copies::kLeftoverOption) return copies::LeftoverRole(options.roleArguments);
    // ParseCheckOptions sets a role only to one of its three options, so what is left here is
    // kOpenOption. A fourth role needs a line here as well as in IsRole.
    return copies::OpenRole(options.roleArguments);
}

}  // namespace

int main(int argc, char** argv) {
    mzb::refhost::x87::SetControlWord(mzb::refhost::x87::kHostControlWord);
    // Copies of the check get pipes of their own, not this one's output.
    SetHandleInformation(GetStdHandle(STD_OUTPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(GetStdHandle(STD_ERROR_HANDLE), HANDLE_FLAG_INHERIT, 0);
    CheckOptions options;
    try {
        options = ParseCheckOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const mzb::refhost::CommandLineError& error) {
        // The exception came before options was assigned, so a --lang given earlier on the same
        // command line is lost and the user's own language is used.
        const Language language = UserLanguage();
        PrintLine(error.what());
        PrintText(Say(texts::kUsage, language));
        KeepWindowOpen(language);
        return kCannotRun;
    }
    // Roles branch off before any language, help or waiting for Enter: a copy only does its role
    // and hands back that role's result as its exit status.
    if (!options.role.empty()) return RunRole(options);
    const Language language = options.language.value_or(UserLanguage());
    if (options.help) {
        PrintText(Say(texts::kUsage, language));
        return kAllPassed;
    }
    return RunChecks(options, language);
}
