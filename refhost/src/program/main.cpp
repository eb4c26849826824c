// The reference host: loads the module, plays the host's part through
// hand-written call stubs, and runs scenario files against it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/src/calling/x87.h"
#include "refhost/src/language/scenario.h"
#include "refhost/src/program/options.h"
#include "refhost/src/program/scenario_session.h"
#include "refhost/src/program/this_program.h"
#include "refhost/src/reporting/report.h"
#include "refhost/src/reporting/text_style.h"
#include "refhost/src/simulation/thread_check.h"
#include "refhost/src/world/host_program.h"
#include "refhost/src/world/work_folder.h"

namespace {

using namespace mzb::refhost;

enum ExitStatus { kAllRan = 0, kScenarioFailed = 1, kBadCommandLine = 2, kProblemsSeen = 3 };

std::string ScenarioName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenOutput(const Options& options, const std::string& name) {
    if (options.outputFolder.empty()) return File(stdout, [](std::FILE*) { return 0; });
    std::string folder = options.outputFolder;
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return File(std::fopen((folder + name + ".out").c_str(), "wb"), std::fclose);
}

// A scenario that cannot be read is a scenario error, without a line.
std::string ReadScenario(const std::string& path, const TextStyle& style) {
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw ScenarioError("cannot read " + style.Plain(path));
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    return bytes;
}

// Runs one part of a scenario's run; false, with the error shown, when it
// ends the scenario.
template <typename Part>
bool Ran(Report& report, const TextStyle& style, Part part) {
    try {
        part();
        return true;
    } catch (const ScenarioError& error) {
        const std::string line = error.line() == 0 ? "" : "line " + std::to_string(error.line()) + ": ";
        report.Notice(NoticeKind::Scenario, "", "", line + error.what());
    } catch (const SystemError& error) {
        report.Notice(NoticeKind::Scenario, "", "", style.Plain(error.what()));
    }
    return false;
}

struct ScenarioResult {
    bool ran = false;
    int problems = 0;
};

ScenarioResult RunScenario(const std::string& path, const Options& options, const RunSettings& settings,
                           const std::optional<WorkFolder>& work) {
    const std::string name = ScenarioName(path);
    File out = OpenOutput(options, name);
    if (!out) {
        std::fprintf(stderr, "refhost: cannot write the output of %s\n", path.c_str());
        return {};
    }
    const TextStyle style(settings.hostFolder, options.utf8);
    const std::unique_ptr<Report> report =
        options.csv ? MakeCsvReport(out.get(), style, options.callTimes) : MakeTableReport(out.get(), style);
    report->Info("scenario " + style.Plain(name));

    Script script;
    const bool ready = Ran(*report, style, [&] {
        const std::string source = ReadScenario(path, style);
        if (work) work->Reset();
        script = ParseScenario(source);
    });
    if (!ready) return {};
    ScenarioSession session(settings, *report, style);
    HostParts parts = session.Parts();
    ScenarioResult result;
    result.ran = Ran(*report, style, [&] { RunScript(script, parts); });
    session.Finish();
    result.problems = session.problemCount();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    x87::SetControlWord(x87::kHostControlWord);
    _setmode(_fileno(stdout), _O_BINARY);
    // Hosts that this one starts get pipes of their own, not this host's output.
    SetHandleInformation(GetStdHandle(STD_OUTPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(GetStdHandle(STD_ERROR_HANDLE), HANDLE_FLAG_INHERIT, 0);

    Options options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& error) {
        std::fprintf(stderr, "refhost: %s\n%s", error.what(), Usage().c_str());
        return kBadCommandLine;
    }
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return kAllRan;
    }

    host_program::Answer(options.programForModule);
    RunSettings settings;
    settings.hostFolder = FolderOfPath(ThisProgramPath());
    settings.defaultModule = options.module;
    settings.inspect = options.inspect;
    settings.callTimes = options.callTimes;
    settings.initialControlWord = options.controlWord;
    settings.freshThread = ObserveNewThread(settings.hostFolder);
    settings.hostProgram = ThisProgramPath();
    settings.childOptions = ChildOptions(options);
    std::optional<WorkFolder> work;
    if (options.resetWork) work.emplace(settings.hostFolder);

    int status = kAllRan;
    int problems = 0;
    for (const std::string& scenario : options.scenarios) {
        const ScenarioResult result = RunScenario(scenario, options, settings, work);
        if (!result.ran) status = kScenarioFailed;
        problems += result.problems;
    }
    if (status == kAllRan && options.strict && problems > 0) status = kProblemsSeen;
    return status;
}
