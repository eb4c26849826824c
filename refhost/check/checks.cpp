/*
 * Holds what the checks share: their paths, the gathering of their results and the list they run
 * from. An Outcome collects failures, limits and a reason for not checking, from which verdict
 * derives the result on demand. CauseJudge needs the outcomes in running order, since it remembers
 * what the folder's check found and applies it to later failures.
 */
#include "refhost/check/checks.h"

#include "refhost/check/line_width.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// Long enough for every check on a slow share; a module that does not
// return from a call is ended after it.
constexpr int kModuleCheckSeconds = 60;

// The labels of what was expected and what came, one width in the language.
std::pair<std::string, std::string> DiffersLabels(Language language) {
    std::string expected = Say(texts::kExpected, language);
    std::string came = Say(texts::kCame, language);
    while (Width(expected) < Width(came)) expected += ' ';
    while (Width(came) < Width(expected)) came += ' ';
    return {expected, came};
}

}  // namespace

std::string CheckContext::Folder(const char* name) const {
    const std::string folder = work + name + "\\";
    files::MakeFolder(folder);
    return folder;
}

std::string LineFilePath(const std::string& folder, const std::string& name) {
    const std::string within = files::AsFolder(folder);
    // What AsFolder returns is measured, not the folder as given: 32503 characters still pass,
    // 32504 throw.
    if (within.size() > kLongestLineFileFolder) throw FolderTooLong(within.size());
    return within + name;
}

Outcome::Verdict Outcome::verdict() const {
    // The order is the precedence: one failure outweighs a reason for not checking, which
    // outweighs a known limit.
    if (!failures_.empty()) return Verdict::Failed;
    if (!notChecked_.empty()) return Verdict::NotChecked;
    return limits_.empty() ? Verdict::Passed : Verdict::KnownLimit;
}

void Outcome::Cause(check::Cause cause, std::string line) {
    cause_ = cause;
    causeLine_ = std::move(line);
}

void Outcome::Limit(LimitSeen seen) {
    for (const LimitSeen& limit : limits_) {
        if (limit.kind == seen.kind) return;
    }
    limits_.push_back(std::move(seen));
}

void Outcome::Add(std::vector<std::string> lines, int times) {
    for (Failure& failure : failures_) {
        // Only a failure equal in every line is merged. Its count may come from another outcome
        // through Take: 2 here and 3 there make 5.
        if (failure.lines == lines) {
            failure.times += times;
            return;
        }
    }
    failures_.push_back({std::move(lines), times});
}

void Outcome::Differs(const std::string& what, const std::string& expected, const std::string& came,
                      Language language) {
    const auto [expectedLabel, cameLabel] = DiffersLabels(language);
    Add({what, "  " + expectedLabel + " " + expected, "  " + cameLabel + " " + came});
}

// Goes through Add and Limit, so repeats are merged here too. The first reason for not checking
// stays, and the other's note and cause are not carried over.
void Outcome::Take(const Outcome& other) {
    for (const Failure& failure : other.failures_) Add(failure.lines, failure.times);
    if (notChecked_.empty()) notChecked_ = other.notChecked_;
    for (const LimitSeen& limit : other.limits_) Limit(limit);
}

void CauseJudge::Judge(Concern concern, Outcome& outcome, Language language) {
    if (outcome.cause() != check::Cause::Module) return;
    if (concern == Concern::Folder) {
        folderKeepsOut_ = outcome.ok();
        if (!outcome.ok()) outcome.Cause(check::Cause::Folder);
    } else if (concern == Concern::SharedFile && !outcome.ok() && folderKeepsOut_) {
        // Reached only once a folder's check has been judged; before that, a failure keeps the
        // cause Module and gets no line.
        outcome.Cause(*folderKeepsOut_ ? check::Cause::Module : check::Cause::Folder,
                      Say(*folderKeepsOut_ ? texts::kCauseModule : texts::kCauseFolder, language));
    }
}

Check ModuleCheck(const char* id, const Phrase& name, Outcome (*run)(const CheckContext&), Concern concern) {
    return {id, name, run, concern, kModuleCheckSeconds};
}

std::vector<CheckGroup> CheckGroups() {
    // The order matters to CauseJudge: with sharing behind folder, a failure of the leftover check
    // would be judged before anything is known of the folder.
    return {{"contract", ContractChecks()}, {"line-file", LineFileChecks()}, {"sharing", FolderSharingChecks()},
            {"refusals", RefusalChecks()},  {"processes", ProcessChecks()},  {"folder", FolderChecks()}};
}

std::vector<Check> AllChecks() {
    std::vector<Check> all;
    for (const CheckGroup& group : CheckGroups()) all.insert(all.end(), group.checks.begin(), group.checks.end());
    return all;
}

}  // namespace mzb::check
