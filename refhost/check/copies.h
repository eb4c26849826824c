#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_host.h"
#include "failed_adds.h"

// Copies of the check itself, started to do what another process does: add
// entries to a line file while others do, leave a temporary file behind
// when killed, or try to open a file. They are started through the
// reference host's own ChildHost, which reads what they print.
namespace mzb::check::copies {

// What a writer did: the entries whose add went through and those whose add
// gave an error, in order, every add with when it ran, and what went wrong
// with the copy itself.
struct WriterReport {
    std::string id;
    std::vector<std::string> added;
    std::vector<std::string> failed;  // with the error shown
    std::vector<refhost::AddCall> calls;
    std::vector<std::string> problems;  // breaches, exceptions, an early end
};

// Starts `writers` copies (ids A, B, C, ...) that each add `count` entries
// "<id><number>" to the line file under the line limit, all beginning at
// one moment; waits for their ends.
std::vector<WriterReport> RunWriters(const std::string& program, const std::string& module, const std::string& file,
                                     int writers, int count, int limit);

// A copy that makes the temporary file and writes into it, as a writer does
// before it moves it into place, and is killed then. False when it never got
// that far.
bool LeaveKilledWriter(const std::string& program, const std::string& temporaryFile);

// The system's error code of another process's open of the file for
// reading, sharing everything; 0 when it opened. Nothing when the copy failed.
std::optional<unsigned long> OpenFromAnotherProcess(const std::string& program, const std::string& file);

// The roles, in the copies: what the command line after the role's option
// asks. Each returns the exit status.
int WriterRole(const std::vector<std::string>& arguments);
int LeftoverRole(const std::vector<std::string>& arguments);
int OpenRole(const std::vector<std::string>& arguments);

// The options that choose a role.
constexpr const char* kWriterOption = "--as-writer";
constexpr const char* kLeftoverOption = "--as-killed-writer";
constexpr const char* kOpenOption = "--as-reader";

}  // namespace mzb::check::copies
