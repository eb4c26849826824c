#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/module_run.h"
#include "refhost/check/placed.h"
#include "refhost/src/desktop/file_holder.h"

// How the checks compare what came with what was expected, each failure
// told in the check's language; and what they start from: the module
// loaded, an instance started on a line file, a file another program holds.
namespace mzb::check {

// A check's module: loaded, its clock in the checks' morning, and the
// check's outcome, failed with the load's problems when it cannot be loaded.
struct CheckRun {
    explicit CheckRun(const CheckContext& context);
    bool loaded() { return module.Loaded(); }

    ModuleRun module;
    Outcome outcome;
};

// A check's module with one instance on "liste.txt" in a folder of its own,
// under the line limit given (0: none), and started, its start judged;
// nothing is placed when the module cannot be loaded.
struct StartedRun {
    StartedRun(const CheckContext& context, const char* folderName, const std::string& id, long double limit = 0);
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;
    bool ok() const { return placed.has_value(); }

    CheckRun check;
    Outcome& outcome;
    std::string folder;  // with its separator
    std::string file;
    std::optional<Placed> placed;
};

// Another program that holds the file open, sharing nothing, for the time
// or until let go (0); CheckFailure with the system's text when it cannot.
std::unique_ptr<refhost::FileHolder> HeldOpen(const std::string& file, std::int64_t milliseconds, Language language);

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

// A list of texts as one, each quoted; "(none)" for none. At most the
// first few, and how many more.
std::string QuotedList(const std::vector<std::string>& texts, Language language);

// The forms the module wrote a text at the time in: the first of
// expected::FormsHere() that gives it; for the writer that is the
// component's there, the known limit it shows, with both texts. Windows'
// forms when none gives it, so that the comparison fails with Windows' text.
expected::Forms WrittenIn(Outcome& outcome, const std::string& came,
                          const std::function<std::string(expected::Forms)>& expected, const SYSTEMTIME& time,
                          Language language);

// The archive copies of the line file in the folder, found by their form.
std::vector<expected::ArchiveCopy> ArchiveCopiesIn(const std::string& folder, const std::string& lineFileName);

// The name of an archive copy made at the time: with Windows' date and the
// time it is right, with the component's other date the known limit of the
// names, with both names; any other a failure that shows both.
void JudgeArchiveName(Outcome& outcome, const std::string& lineFileName, const expected::ArchiveCopy& copy,
                      const SYSTEMTIME& time, Language language);

// The archive copy of the line file made at the time with the number, found
// in the folder by its time and number whatever its date, which is judged;
// nothing, and a failure, when it is not there.
std::optional<std::string> FoundArchiveCopy(Outcome& outcome, const std::string& folder,
                                            const std::string& lineFileName, const SYSTEMTIME& time, int number,
                                            Language language);

}  // namespace mzb::check
