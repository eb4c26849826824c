#include "refhost/check/copies.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/module_run.h"
#include "refhost/check/placed.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"
#include "refhost/src/calling/module.h"
#include "refhost/src/language/host_errors.h"

namespace mzb::check::copies {

namespace files = refhost::files;

namespace {

// How long the copies may take: to get ready (each loads the module), and
// all of them for their adds after the start. A time limit of the check
// itself lies above both together.
constexpr DWORD kReadyWithinMs = 30000;
constexpr std::int64_t kAddsWithinMs = 90000;
constexpr std::int64_t kOpenWithinMs = 30000;

// A kernel object of this process, closed with it.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != nullptr) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The names of a run's ready semaphore and start event: this process's
// and a number of its own.
std::string RunName() {
    static unsigned number = 0;
    return "Local\\Merkzeilenbank_t-check-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++number);
}
std::string ReadyName(const std::string& run) { return run + "-ready"; }
std::string GoName(const std::string& run) { return run + "-go"; }

// How many of `count` copies told that they are ready within the time.
int ReadyCopies(HANDLE ready, int count) {
    const ULONGLONG until = GetTickCount64() + kReadyWithinMs;
    int got = 0;
    while (got < count) {
        const ULONGLONG now = GetTickCount64();
        if (now >= until || WaitForSingleObject(ready, static_cast<DWORD>(until - now)) != WAIT_OBJECT_0) break;
        ++got;
    }
    return got;
}

std::string Seconds(std::int64_t milliseconds) { return std::to_string(milliseconds / 1000); }

// How a copy ended, when not as it should, by the time given.
std::optional<std::string> BadEnd(refhost::ChildHost& child, ULONGLONG until, Language language) {
    const ULONGLONG now = GetTickCount64();
    if (!child.WaitForEnd(static_cast<std::int64_t>(until > now ? until - now : 0))) {
        child.KillNow();
        child.WaitForEnd(std::nullopt);
        return Say(texts::kCopyDidNotEnd, language, {Seconds(kAddsWithinMs)});
    }
    if (child.ExitCode() != 0) return Say(texts::kCopyExitStatus, language, {std::to_string(child.ExitCode())});
    return std::nullopt;
}

// "BEGAN ENDED ENTRY[ ERROR]" of an add; false when it is not that.
bool ReadAdd(const std::string& id, const std::string& text, bool failed, WriterReport& report) {
    const auto [began, afterBegan] = FirstWord(text);
    const auto [ended, rest] = FirstWord(afterBegan);
    char* beganEnd = nullptr;
    char* endedEnd = nullptr;
    refhost::AddCall call{id, FirstWord(rest).first, std::strtoll(began.c_str(), &beganEnd, 10),
                          std::strtoll(ended.c_str(), &endedEnd, 10), failed};
    if (began.empty() || *beganEnd != '\0' || ended.empty() || *endedEnd != '\0' || call.entry.empty()) return false;
    (failed ? report.failed : report.added).push_back(failed ? rest : call.entry);
    report.calls.push_back(std::move(call));
    return true;
}

WriterReport ReadWriter(const std::string& id, refhost::ChildHost& child, ULONGLONG until, Language language) {
    WriterReport report;
    report.id = id;
    const std::optional<std::string> badEnd = BadEnd(child, until, language);
    bool done = false;
    for (const std::string& line : child.TakeOutputLines()) {
        const auto [word, rest] = FirstWord(line);
        if ((word == "added" || word == "failed") && ReadAdd(id, rest, word == "failed", report)) continue;
        if (word == "done") done = true;
        else if (word == "problem") report.problems.push_back(rest);
        else report.problems.push_back(Say(texts::kCopySaidNothing, language, {line}));
    }
    if (badEnd) report.problems.push_back(*badEnd);
    else if (!done) report.problems.push_back(Say(texts::kCopyEndedEarly, language));
    return report;
}

std::string Number(int value) { return std::to_string(value); }

int IntegerArgument(const std::string& text) { return std::atoi(text.c_str()); }

// What went wrong in a writer before its adds, in the language.
void PrintProblems(const Seen& seen, Language language) {
    if (seen.loadError != 0) {
        Print("problem " + Say(texts::kCannotLoad, language,
                               {SystemErrorText(seen.loadError, language), std::to_string(seen.loadError)}));
    }
    for (const std::string& problem : seen.Problems()) {
        Print("problem " + Say(texts::kHostSaw, language, {Plain(problem)}));
    }
}

}  // namespace

std::pair<std::string, std::string> FirstWord(const std::string& line) {
    const std::size_t space = line.find(' ');
    return {line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)};
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::unique_ptr<refhost::ChildHost> StartCopy(const std::string& program, const std::vector<std::string>& arguments,
                                              bool withItsProcesses) {
    std::vector<std::string> utf8 = {program};
    for (const std::string& argument : arguments) utf8.push_back(Plain(argument));
    try {
        return withItsProcesses ? refhost::ChildHost::StartWithItsProcesses(utf8, files::Encoding::Utf8)
                                : refhost::ChildHost::Start(utf8, files::Encoding::Utf8);
    } catch (const refhost::SystemError& error) {
        throw CopyNotStarted(error.code());
    }
}

std::string LanguageArgument(Language language) { return language == Language::German ? "de" : "en"; }

Language LanguageOf(const std::string& argument) { return argument == "de" ? Language::German : Language::English; }

std::vector<WriterReport> RunWriters(const WritersRun& run, const Progress& progress) {
    progress.Doing(texts::kDoingWriters, {std::to_string(run.writers), PathText(run.file)});
    const Language language = progress.language();
    const std::string name = RunName();
    const Handle ready(CreateSemaphoreA(nullptr, 0, run.writers, ReadyName(name).c_str()));
    const Handle go(CreateEventA(nullptr, TRUE, FALSE, GoName(name).c_str()));
    std::vector<std::pair<std::string, std::unique_ptr<refhost::ChildHost>>> children;
    for (int i = 0; i < run.writers; ++i) {
        const std::string id(1, static_cast<char>('A' + i));
        children.emplace_back(id, StartCopy(run.program, {kWriterOption, run.module, run.file, id, Number(run.count),
                                                          Number(run.limit), name, LanguageArgument(language)}));
    }
    // All begin together, however long each took to start; one that never
    // gets ready shows in its report.
    const int readyCount = ReadyCopies(ready.get(), run.writers);
    SetEvent(go.get());
    const ULONGLONG until = GetTickCount64() + kAddsWithinMs;
    std::vector<WriterReport> reports;
    for (auto& [id, child] : children) reports.push_back(ReadWriter(id, *child, until, language));
    if (readyCount < run.writers) {
        WriterReport& first = reports.front();
        first.problems.push_back(Say(texts::kCopyNotReady, language, {Seconds(kReadyWithinMs)}));
    }
    return reports;
}

bool LeaveKilledWriter(const std::string& program, const std::string& temporaryFile) {
    const std::string run = RunName();
    const Handle ready(CreateSemaphoreA(nullptr, 0, 1, ReadyName(run).c_str()));
    const std::unique_ptr<refhost::ChildHost> child = StartCopy(program, {kLeftoverOption, temporaryFile, run});
    const bool wrote = WaitForSingleObject(ready.get(), kReadyWithinMs) == WAIT_OBJECT_0;
    child->KillNow();
    child->WaitForEnd(std::nullopt);
    return wrote;
}

std::optional<unsigned long> OpenFromAnotherProcess(const std::string& program, const std::string& file) {
    const std::unique_ptr<refhost::ChildHost> child = StartCopy(program, {kOpenOption, file});
    if (!child->WaitForEnd(kOpenWithinMs)) return std::nullopt;
    const std::vector<std::string> lines = child->TakeOutputLines();
    if (child->ExitCode() != 0 || lines.size() != 1) return std::nullopt;
    return std::strtoul(lines[0].c_str(), nullptr, 10);
}

std::optional<Loaded> LoadInAnotherProcess(const std::string& program, const std::string& module, int withinSeconds) {
    const std::unique_ptr<refhost::ChildHost> child = StartCopy(program, {kLoaderOption, module}, true);
    const bool ended = child->WaitForEnd(std::int64_t{withinSeconds} * 1000);
    if (!ended) {
        child->KillNow();
        child->WaitForEnd(std::nullopt);
    }
    // What it told counts, also when the unload then hung.
    const std::vector<std::string> lines = child->TakeOutputLines();
    if (lines.empty()) return ended ? std::optional<Loaded>(Loaded{ERROR_DLL_INIT_FAILED, {}}) : std::nullopt;
    Loaded loaded;
    loaded.error = std::strtoul(lines[0].c_str(), nullptr, 10);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto [word, name] = FirstWord(lines[i]);
        if (word == "missing") loaded.missing.push_back(name);
    }
    return loaded;
}

// MODULE FILE ID COUNT LIMIT RUN LANGUAGE: starts an instance on the file,
// tells it is ready, waits for the start, then adds the entries one after
// the other as fast as the steps go, printing what each add did.
int WriterRole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 7) return 2;
    const std::string& module = arguments[0];
    const std::string& file = arguments[1];
    const std::string& id = arguments[2];
    const int count = IntegerArgument(arguments[3]);
    const int limit = IntegerArgument(arguments[4]);
    const std::string& run = arguments[5];
    const Language language = LanguageOf(arguments[6]);

    ModuleRun moduleRun(kCheckControlWord);
    PrintProblems(moduleRun.Load(module), language);
    if (!moduleRun.Loaded()) return 1;
    moduleRun.SetClock(expected::Morning());
    Placed placed(moduleRun, "W", 1, file);
    placed.Limit(limit);
    const Seen started = placed.Start();
    PrintProblems(started, language);
    for (const std::string& error : started.Errors()) {
        Print("problem " + Say(texts::kFirstStep, language, {Quoted(error, language)}));
    }

    const Handle ready(OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, ReadyName(run).c_str()));
    const Handle go(OpenEventA(SYNCHRONIZE, FALSE, GoName(run).c_str()));
    if (ready.get() == nullptr || go.get() == nullptr) return 1;
    ReleaseSemaphore(ready.get(), 1, nullptr);
    if (WaitForSingleObject(go.get(), kReadyWithinMs) != WAIT_OBJECT_0) return 1;

    for (int k = 1; k <= count; ++k) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%s%04d", id.c_str(), k);
        const Seen seen = placed.Add(entry);
        // The call of the step that added, as the host timed it.
        const StepRow row = seen.Row();
        const std::string times = std::to_string(row.began) + " " + std::to_string(row.ended) + " ";
        PrintProblems(seen, language);
        const std::vector<std::string> errors = seen.Errors();
        if (errors.empty()) Print("added " + times + entry);
        else Print("failed " + times + entry + " " + Quoted(errors[0], language));
    }
    Print("done");
    return 0;
}

// TEMPORARY RUN: makes the file as a writer makes its temporary file,
// shared with no one, writes half a content, tells it, and waits to be killed.
int LeftoverRole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    HANDLE file = CreateFileW(files::LongPath(arguments[0]).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const std::string half = expected::FileText({}) + "halb geschrie";
    DWORD written = 0;
    WriteFile(file, half.data(), static_cast<DWORD>(half.size()), &written, nullptr);
    const Handle ready(OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, ReadyName(arguments[1]).c_str()));
    if (ready.get() == nullptr) return 1;
    ReleaseSemaphore(ready.get(), 1, nullptr);
    Sleep(INFINITE);
    return 0;
}

// FILE: opens it for reading, sharing everything, and prints the system's
// error code (0 when it opened).
int OpenRole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    HANDLE file = CreateFileW(files::LongPath(arguments[0]).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    Print(std::to_string(error));
    return 0;
}

// MODULE: loads it as a host does, prints the system's error code (0 when
// it loaded) and "missing NAME" for each of the component's entry points
// it does not export by its name, and unloads it.
int LoaderRole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    const HMODULE module = LoadLibraryA(arguments[0].c_str());
    const DWORD error = module == nullptr ? GetLastError() : 0;
    Print(std::to_string(error));
    if (module == nullptr) return 0;
    for (const refhost::EntryPoint entry : refhost::kEntryPoints) {
        if (GetProcAddress(module, refhost::EntryName(entry)) == nullptr) {
            Print(std::string("missing ") + refhost::EntryName(entry));
        }
    }
    FreeLibrary(module);
    return 0;
}

}  // namespace mzb::check::copies
