#include "checks.h"

#include "files/win32_files.h"
#include "texts.h"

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
    const auto width = [](const std::string& utf8) {
        std::size_t count = 0;
        for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return count;
    };
    while (width(expected) < width(came)) expected += ' ';
    while (width(came) < width(expected)) came += ' ';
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
    if (within.size() > kLongestLineFileFolder) throw FolderTooLong(within.size());
    return within + name;
}

Outcome::Verdict Outcome::verdict() const {
    if (!failures_.empty()) return Verdict::Failed;
    return notChecked_.empty() ? Verdict::Passed : Verdict::NotChecked;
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
    const auto [expectedLabel, cameLabel] = DiffersLabels(language);
    Add({what, "  " + expectedLabel + " " + expected, "  " + cameLabel + " " + came});
}

void Outcome::Take(const Outcome& other) {
    for (const Failure& failure : other.failures_) Add(failure.lines, failure.times);
    if (notChecked_.empty()) notChecked_ = other.notChecked_;
}

Check ModuleCheck(const Phrase& name, Outcome (*run)(const CheckContext&), Concern concern) {
    return {name, run, concern, kModuleCheckSeconds};
}

std::vector<Check> AllChecks() {
    std::vector<Check> all;
    for (const std::vector<Check>& group : {ContractChecks(), LineFileChecks(), FolderSharingChecks(), RefusalChecks(),
                                            ProcessChecks(), FolderChecks()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace mzb::check
