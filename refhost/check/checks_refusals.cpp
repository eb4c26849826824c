// What the module refuses or waits out, with the message it must give
// worked out from the system's own text for the error: a read-only line
// file, a device as the line file, and another program that holds the
// line file a moment or too long.
#include <windows.h>

#include "platform/waiting.h"
#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/judge.h"
#include "refhost/check/placed.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"
#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// A hold that a step waits out, and one that outlasts its wait, as the
// checks' names say.
constexpr DWORD kShortHoldMs = 100;
constexpr DWORD kLongHoldMs = 1000;
static_assert(kShortHoldMs < platform::kWaitBoundMilliseconds && platform::kWaitBoundMilliseconds < kLongHoldMs,
              "the holds lie on either side of a step's wait");

// A read-only line file is refused with the create message; once writable
// again, the add still pressed goes through.
Outcome ReadOnlyFile(const CheckContext& context) {
    StartedRun started(context, "Schutz", "P");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    ExpectClean(outcome, started.placed->Add("vorher"), language);
    files::SetReadOnly(started.file, true);
    const Seen refused = started.placed->PressAdd("gesperrt");
    ExpectNoProblems(outcome, refused, language);
    ExpectErrors(outcome, refused, {expected::CannotCreate(started.file, ERROR_ACCESS_DENIED)}, language);
    ExpectFile(outcome, started.file, expected::FileText({"vorher"}), language);
    files::SetReadOnly(started.file, false);
    ExpectClean(outcome, started.placed->Step(), language);
    ExpectClean(outcome, started.placed->ReleaseTrigger(), language);
    ExpectFile(outcome, started.file, expected::FileText({"vorher", "gesperrt"}), language);
    return outcome;
}

// Device names are never opened: the open or the create message, and
// nothing made in the folder.
Outcome DevicePath(const CheckContext& context) {
    CheckRun check(context);
    Outcome& outcome = check.outcome;
    if (!check.loaded()) return outcome;
    const Language language = context.language;
    const std::string folder = context.Folder("Geraet");
    int number = 1;
    for (const std::string& path : {LineFilePath(folder, "COM1.txt"), LineFilePath(folder, "nul"),
                                    LineFilePath(folder, "Aux.log"), std::string("\\\\.\\COM1")}) {
        Placed placed(check.module, "D" + std::to_string(number), number, path);
        ++number;
        const Seen first = placed.Start();
        ExpectNoProblems(outcome, first, language);
        const std::vector<std::string> errors = first.Errors();
        const std::string open = expected::CannotOpen(path, ERROR_BAD_DEVICE);
        const std::string create = expected::CannotCreate(path, ERROR_BAD_DEVICE);
        if (errors.size() != 1 || (errors[0] != open && errors[0] != create)) {
            outcome.Differs(Say(texts::kModuleErrors, language),
                            Quoted(open, language) + " | " + Quoted(create, language), QuotedList(errors, language),
                            language);
        }
    }
    ExpectNames(outcome, folder, {}, language);
    return outcome;
}

// A hold of a tenth of a second, as a scanner's, is waited out within the step.
Outcome ShortHold(const CheckContext& context) {
    StartedRun started(context, "Kurz", "P");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    ExpectClean(outcome, started.placed->Add("vorher"), language);
    {
        const auto holder = HeldOpen(started.file, kShortHoldMs, language);
        ExpectClean(outcome, started.placed->Add("gewartet"), language);
    }
    ExpectFile(outcome, started.file, expected::FileText({"vorher", "gewartet"}), language);
    return outcome;
}

// A hold of a second outlasts the step's wait: the open message; the add
// still pressed goes through in the first step after the hold. The hold
// lasts until the step has returned, however slow the machine, and a
// second at least.
Outcome LongHold(const CheckContext& context) {
    StartedRun started(context, "Gehalten", "P");
    Outcome& outcome = started.outcome;
    if (!started.ok()) return outcome;
    const Language language = context.language;
    ExpectClean(outcome, started.placed->Add("vorher"), language);
    const ULONGLONG heldAt = GetTickCount64();
    auto holder = HeldOpen(started.file, 0, language);
    const Seen refused = started.placed->PressAdd("danach");
    ExpectNoProblems(outcome, refused, language);
    ExpectErrors(outcome, refused, {expected::CannotOpen(started.file, ERROR_SHARING_VIOLATION)}, language);
    const ULONGLONG held = GetTickCount64() - heldAt;
    if (held < kLongHoldMs) Sleep(static_cast<DWORD>(kLongHoldMs - held));
    holder.reset();
    ExpectFile(outcome, started.file, expected::FileText({"vorher"}), language);
    ExpectClean(outcome, started.placed->Step(), language);
    ExpectClean(outcome, started.placed->ReleaseTrigger(), language);
    ExpectFile(outcome, started.file, expected::FileText({"vorher", "danach"}), language);
    return outcome;
}

}  // namespace

std::vector<Check> RefusalChecks() {
    return {ModuleCheck("read-only", texts::kCheckReadOnly, ReadOnlyFile),
            ModuleCheck("device", texts::kCheckDevice, DevicePath),
            ModuleCheck("short-hold", texts::kCheckShortHold, ShortHold, Concern::SharedFile),
            ModuleCheck("long-hold", texts::kCheckLongHold, LongHold, Concern::SharedFile)};
}

}  // namespace mzb::check
