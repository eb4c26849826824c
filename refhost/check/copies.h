#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "refhost/check/language.h"
#include "refhost/check/progress.h"
#include "refhost/src/desktop/child_host.h"
#include "refhost/src/reporting/failed_adds.h"

// Copies of the check itself, started to do what another process does: add
// entries to a line file while others do, leave a temporary file behind
// when killed, try to open a file, load the module, or run one check within
// a time limit. They are started through the reference host's own
// ChildHost, which reads what they print.
namespace mzb::check::copies {

// What a writer did: the entries whose add went through and those whose add
// gave an error, in order, every add with when it ran, and what went wrong
// with the copy itself (in the check's language).
struct WriterReport {
    std::string id;
    std::vector<std::string> added;
    std::vector<std::string> failed;  // with the error shown
    std::vector<refhost::AddCall> calls;
    std::vector<std::string> problems;  // breaches, exceptions, an early end
};

// What the writers are to do: `writers` copies (ids A, B, C, ...) that each
// add `count` entries "<id><number>" to the line file under the line limit,
// all beginning at one moment. The program's path is UTF-8, the others are
// in the system's code page.
struct WritersRun {
    std::string program;
    std::string module;
    std::string file;
    int writers = 2;
    int count = 100;
    int limit = 0;
};

// Starts the writers and waits for their ends, within time limits of its own.
// Each of these starts copies, and gives CopyNotStarted for one that does not.
std::vector<WriterReport> RunWriters(const WritersRun& run, const Progress& progress);

// A copy that makes the temporary file and writes into it, as a writer does
// before it moves it into place, and is killed then. False when it never got
// that far.
bool LeaveKilledWriter(const std::string& program, const std::string& temporaryFile);

// The system's error code of another process's open of the file for
// reading, sharing everything; 0 when it opened. Nothing when the copy failed.
std::optional<unsigned long> OpenFromAnotherProcess(const std::string& program, const std::string& file);

// A load of the module in a copy of the check: the system's error code, 0
// when it loaded, and then the component's entry points it does not export.
struct Loaded {
    unsigned long error = 0;
    std::vector<std::string> missing;
};
// Nothing when the load did not end within the time.
std::optional<Loaded> LoadInAnotherProcess(const std::string& program, const std::string& module, int withinSeconds);

// A copy of the check that the system does not start, with its error code:
// something on this machine, such as security software that holds it back,
// never the module.
class CopyNotStarted : public std::runtime_error {
public:
    explicit CopyNotStarted(unsigned long code) : std::runtime_error("no copy of the check starts"), code_(code) {}
    unsigned long code() const { return code_; }

private:
    unsigned long code_;
};

// A copy of the check (`program`, UTF-8) started with the role's arguments
// (in the system's code page), in a job of its own with the processes it
// starts when `withItsProcesses`. Every copy is started here; CopyNotStarted
// when the system does not start it.
std::unique_ptr<refhost::ChildHost> StartCopy(const std::string& program, const std::vector<std::string>& arguments,
                                              bool withItsProcesses = false);

// The roles, in the copies: what the command line after the role's option
// asks. Each returns the exit status.
int WriterRole(const std::vector<std::string>& arguments);
int LeftoverRole(const std::vector<std::string>& arguments);
int OpenRole(const std::vector<std::string>& arguments);
int LoaderRole(const std::vector<std::string>& arguments);

// The options that choose a role.
constexpr const char* kWriterOption = "--as-writer";
constexpr const char* kLeftoverOption = "--as-killed-writer";
constexpr const char* kOpenOption = "--as-reader";
constexpr const char* kLoaderOption = "--as-loader";
constexpr const char* kCheckOption = "--as-check";

// The language as a copy's argument, and back.
std::string LanguageArgument(Language language);
Language LanguageOf(const std::string& argument);

// Prints a line of a copy's report to its standard output at once.
void Print(const std::string& line);
// A line of a copy's report read back: its first word, and the rest after
// one space.
std::pair<std::string, std::string> FirstWord(const std::string& line);

}  // namespace mzb::check::copies
