#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks.h"
#include "module_run.h"

// How the checks compare what came with what was expected, each failure
// told in the check's language.
namespace mzb::check {

// A check's module: loaded, its clock in the checks' morning, and the
// check's outcome, failed with the load's problems when it cannot be loaded.
struct CheckRun {
    explicit CheckRun(const CheckContext& context);
    bool loaded() { return module.Loaded(); }

    ModuleRun module;
    Outcome outcome;
};

// A module that could not be loaded, every breach of the contract,
// exception and refusal the host saw.
void ExpectNoProblems(Outcome& outcome, const Seen& seen, Language language);
// The module's errors were exactly these (none for an empty list).
void ExpectErrors(Outcome& outcome, const Seen& seen, const std::vector<std::string>& errors, Language language);
// No problem and no error.
void ExpectClean(Outcome& outcome, const Seen& seen, Language language);
// The file holds exactly these bytes; the first line that differs is shown.
void ExpectFile(Outcome& outcome, const std::string& path, const std::string& bytes, Language language);
// "istZeilen" after the call.
void ExpectLineCount(Outcome& outcome, const Seen& seen, int count, Language language);
// The text output $LN<index> after the call.
void ExpectShown(Outcome& outcome, const Seen& seen, int index, const std::string& text, Language language);
// The names in the folder are exactly these.
void ExpectNames(Outcome& outcome, const std::string& folder, std::vector<std::string> names, Language language);

// A list of texts as one, each quoted; "(none)" for none.
std::string QuotedList(const std::vector<std::string>& texts, Language language);

}  // namespace mzb::check
