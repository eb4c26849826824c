#pragma once

#include "check_options.h"
#include "language.h"

namespace mzb::check {

enum ExitStatus { kAllPassed = 0, kSomeFailed = 1, kCannotRun = 2, kSomeNotChecked = 3 };

// The check as a user runs it: the module and the folder made sure of, the
// header, every check with its verdict, the work folder removed, the
// summary, the report; the window kept open after a double-click.
int RunChecks(const CheckOptions& options, Language language);

// Keeps a window of its own open until Enter is pressed, so that a user
// who started the check by a double-click can read it.
void KeepWindowOpen(Language language);

}  // namespace mzb::check
