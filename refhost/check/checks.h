#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language.h"

namespace mzb::check {

// What every check knows: the module, the folder it may work in, this
// program (for copies of itself) and the language it reports in.
struct CheckContext {
    Language language = Language::English;
    std::string program;
    std::string module;
    std::string work;  // ends in a separator; each check makes a folder of its own in it

    // A folder of that name in the work folder, made now; with its separator.
    std::string Folder(const char* name) const;
};

// A check's result: ok, or what was expected and what came. A failure seen
// again is counted, not repeated.
class Outcome {
public:
    struct Failure {
        std::vector<std::string> lines;  // UTF-8
        int times = 1;
    };

    bool ok() const { return failures_.empty(); }
    const std::vector<Failure>& failures() const { return failures_; }
    // A failure in one line.
    void Fail(std::string line) { Add({std::move(line)}); }
    // A failure as what was looked at, what was expected and what came.
    void Differs(const std::string& what, const std::string& expected, const std::string& came, Language language);
    void Take(const Outcome& other);
    // What the check found besides, shown under its line (UTF-8).
    void Note(std::string note) { note_ = std::move(note); }
    const std::string& note() const { return note_; }

private:
    void Add(std::vector<std::string> lines, int times = 1);

    std::vector<Failure> failures_;
    std::string note_;
};

struct Check {
    Phrase name;
    Outcome (*run)(const CheckContext& context);
};

// Every check, in the order they run.
std::vector<Check> AllChecks();

// The x87 control word of a host program built with the usual Windows tools,
// under which the checks call the module.
constexpr std::uint16_t kCheckControlWord = 0x027F;

// The groups of checks, one file each.
std::vector<Check> ContractChecks();
std::vector<Check> LineFileChecks();
std::vector<Check> RefusalChecks();
std::vector<Check> ProcessChecks();
std::vector<Check> FolderChecks();

}  // namespace mzb::check
