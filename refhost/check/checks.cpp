/*
 * Joins the groups of checks into one list and gathers what they find. Differs and Take both go
 * through Add, which merges failures whose lines are all equal and sums their counts.
 */
#include "checks.h"

#include "long_paths.h"
#include "texts.h"

namespace mzb::check {

std::string CheckContext::Folder(const char* name) const {
    const std::string folder = work + name + "\\";
    files::MakeFolder(folder);
    return folder;
}

void Outcome::Add(std::vector<std::string> lines, int times) {
    for (Failure& failure : failures_) {
        if (failure.lines == lines) {
            failure.times += times;
            return;
        }
    }
    failures_.push_back({std::move(lines), times});
}

void Outcome::Differs(const std::string& what, const std::string& expected, const std::string& came,
                      Language language) {
    Add({what, "  " + Say(texts::kExpected, language) + " " + expected,
         "  " + Say(texts::kCame, language) + " " + came});
}

void Outcome::Take(const Outcome& other) {
    // Carries the counts over: a failure seen 2 times here and 3 times in other ends up as one
    // seen 5 times.
    for (const Failure& failure : other.failures_) Add(failure.lines, failure.times);
}

std::vector<Check> AllChecks() {
    std::vector<Check> all;
    for (const std::vector<Check>& group :
         {ContractChecks(), LineFileChecks(), RefusalChecks(), ProcessChecks(), FolderChecks()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace mzb::check
