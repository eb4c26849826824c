#pragma once

#include "refhost/check/check_options.h"
#include "refhost/check/language.h"

namespace mzb::check {

enum ExitStatus { kAllPassed = 0, kSomeFailed = 1, kCannotRun = 2, kSomeNotChecked = 3 };

// The check as a user runs it: the module and the folder made sure of, the
// header, every check with its verdict, the work folder removed, the
// summary, the report; the window kept open after a double-click.
int RunChecks(const CheckOptions& options, Language language);

// --list: a line per check in the order they run, "ID GROUP CONCERN
// SECONDS NAME" in columns: its short name, its group, what a failure of
// it points to (module, shared-file, folder), its time limit (0: it never
// calls the module) and its name in the language.
void ListChecks(Language language);

// Keeps a window of its own open until Enter is pressed, so that a user
// who started the check by a double-click can read it.
void KeepWindowOpen(Language language);

}  // namespace mzb::check
