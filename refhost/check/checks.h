#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "refhost/check/language.h"
#include "refhost/check/progress.h"

namespace mzb::check {

// What every check knows: the module, the folder it may work in, this
// program (for copies of itself), the language it reports in and whom it
// tells what it is doing.
struct CheckContext {
    Language language = Language::English;
    std::string program;  // UTF-8, since it may lie anywhere
    std::string module;
    std::string work;  // ends in a separator; each check makes a folder of its own in it
    Progress progress;

    // A folder of that name in the work folder, made now; with its separator.
    std::string Folder(const char* name) const;
};

// The longest folder of a line file that the component takes: a wide path
// of the system holds 32767 characters, its mark for a share's path
// ("\\?\UNC\") included, and an archive copy beside the line file has a
// name of up to 255 characters, its separator before it.
constexpr std::size_t kLongestLineFileFolder = 32767 - 8 - 1 - 255;

// Thrown by a check that cannot run where it is: the folder is too long for
// the paths it would give the module. The check is then not checked, never
// failed.
class FolderTooLong : public std::runtime_error {
public:
    explicit FolderTooLong(std::size_t folderLength)
        : std::runtime_error("folder too long"), folderLength_(folderLength) {}
    std::size_t folderLength() const { return folderLength_; }

private:
    std::size_t folderLength_;
};

// Thrown by a check that cannot go on, with why in the check's language (UTF-8).
class CheckFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The path of a line file of that name in the folder, as a check gives it
// to the module; FolderTooLong when the component cannot take the folder.
std::string LineFilePath(const std::string& folder, const std::string& name);

// A known limit of the component (the guides' "Known limits"), which a
// check finds where this machine's settings take it: not a failure.
enum class LimitKind {
    TimeFormat,  // the time from the clock's settings, not from the time format
    Names,       // month and day names as the regional settings list them
};
constexpr int kLimitKinds = 2;

// Where a known limit showed: what the component wrote and what Windows
// writes there (UTF-8, shown as texts).
struct LimitSeen {
    LimitKind kind = LimitKind::TimeFormat;
    std::string component;
    std::string windows;
};

// What a failure comes from, which decides what the user is told to do.
enum class Cause {
    Module,   // the module: send the report, or copy the package's DLL
    Folder,   // the folder does not keep processes apart: choose another
    Machine,  // something on this computer keeps the check from its work
};
constexpr int kCauses = 3;

// A check's result: passed, failed with what was expected and what came,
// not checked with why, or passed but for a known limit. A failure seen
// again is counted, not repeated.
class Outcome {
public:
    struct Failure {
        std::vector<std::string> lines;  // UTF-8
        int times = 1;
    };
    enum class Verdict { Passed, Failed, NotChecked, KnownLimit };

    Verdict verdict() const;
    bool ok() const { return failures_.empty(); }
    const std::vector<Failure>& failures() const { return failures_; }
    // A failure in one line, or as several.
    void Fail(std::string line) { Add({std::move(line)}); }
    void Fail(std::vector<std::string> lines, int times = 1) { Add(std::move(lines), times); }
    // A failure as what was looked at, what was expected and what came.
    void Differs(const std::string& what, const std::string& expected, const std::string& came, Language language);
    void Take(const Outcome& other);
    // What the check found besides, shown under its line when it passed (UTF-8).
    void Note(std::string note) { note_ = std::move(note); }
    const std::string& note() const { return note_; }
    // What a failure comes from, and the line shown first under a FAIL
    // that says so (none when empty).
    void Cause(check::Cause cause, std::string line = {});
    check::Cause cause() const { return cause_; }
    const std::string& causeLine() const { return causeLine_; }
    // Why the check could not run here, or a part of it; no failure then.
    void NotChecked(std::string reason) { notChecked_ = std::move(reason); }
    const std::string& notCheckedReason() const { return notChecked_; }
    // A known limit seen, the first of each kind.
    void Limit(LimitSeen seen);
    const std::vector<LimitSeen>& limits() const { return limits_; }

private:
    void Add(std::vector<std::string> lines, int times = 1);

    std::vector<Failure> failures_;
    std::string note_;
    check::Cause cause_ = check::Cause::Module;
    std::string causeLine_;
    std::string notChecked_;
    std::vector<LimitSeen> limits_;
};

// What a failure of a check points to.
enum class Concern {
    Module,      // the module alone: its exports, its calls, its files
    SharedFile,  // the module, or a folder that does not keep processes apart
    Folder,      // the folder itself: whether it keeps processes apart
};

struct Check {
    const char* id;  // a short name that does not change, for --list
    Phrase name;
    Outcome (*run)(const CheckContext& context);
    Concern concern = Concern::Module;
    // Runs in a copy of the check that is ended after this many seconds;
    // 0: runs in the check itself, since it never calls the module.
    int limitSeconds = 0;
};

// What the failures of the checks come from, judged one check after the
// other in the order they run: a failure of the folder's own check is the
// folder's; one of a check on a shared file is the module's once the
// folder's check has passed and probably the folder's once it failed, each
// with the line that says so. A cause that a check found itself (this
// machine) stays, and a folder's check that this machine kept from its work
// tells nothing of the folder.
class CauseJudge {
public:
    void Judge(Concern concern, Outcome& outcome, Language language);

private:
    std::optional<bool> folderKeepsOut_;
};

// A check that calls the module, within the time limit of most.
Check ModuleCheck(const char* id, const Phrase& name, Outcome (*run)(const CheckContext&),
                  Concern concern = Concern::Module);

// Every check, in the order they run.
std::vector<Check> AllChecks();

// The groups of checks by their name for --list, each with its checks.
struct CheckGroup {
    const char* name;
    std::vector<Check> checks;
};
std::vector<CheckGroup> CheckGroups();

// The x87 control word of a host program built with the usual Windows tools,
// under which the checks call the module.
constexpr std::uint16_t kCheckControlWord = 0x027F;

// The groups of checks, one file each, in the order they run.
std::vector<Check> ContractChecks();
std::vector<Check> LineFileChecks();
std::vector<Check> FolderSharingChecks();
std::vector<Check> RefusalChecks();
std::vector<Check> ProcessChecks();
std::vector<Check> FolderChecks();

}  // namespace mzb::check
