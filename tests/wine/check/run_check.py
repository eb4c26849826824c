"""Runs Merkzeilenbank_t-check under Wine as a user would and checks what it
did: its exit status and the check lines it printed, its report beside the
work folder holding the same text, the line per check on its standard
error that tells what runs, whether it took the module for the package's
DLL, what its last lines tell the user to do, that every line it printed
fits 79 columns (but a path or a quoted text alone on its line), and that
it left nothing else behind, neither in the folder it was given nor beside
the program or the module.

    run_check.py CHECK MODULE WORK [options]

Checks are named by CHECKS: a check's id, a group of them or "calls-module"
(every check that calls the module), as the check's --list tells them.

  --dll              pass the module with --dll instead of putting it beside the check
  --dll-folder       pass the module's folder with --dll (the check looks inside)
  --lang de|en       pass --lang
  --share DIR UNC    check in UNC, the Wine share's name of the folder DIR
  --folder-name NAME the checked folder's name (in the work folder)
  --folder-length N  the checked folder's path has N characters
  --program-folder-name NAME
                     the check lies in a folder of this name (with --dll the
                     module does not)
  --program-in-temporary
                     the check lies in the user's folder for temporary files,
                     as a double-click in a zip file unpacks it
  --quoted-trailing  pass the folder as cmd gives "FOLDER\\" --lang en: one
                     argument, FOLDER" --lang en
  --module-as-folder pass the module's path where the folder goes
  --read-only        the checked folder takes no new file
  --stale-report     a report of an earlier run lies in the folder: it must
                     be gone or replaced, or the check must say it is not
                     this run's
  --module-bytes text|empty|truncated
                     the module is a file of these bytes (or MODULE cut
                     short), not MODULE
  --foreign          the module is not the package's DLL: the top and the end
                     say so, and nothing asks for the report
  --fails CHECKS     these checks must fail, and only these; without it
                     every check must pass
  --cause module|folder
                     every failing check that names a cause names this one;
                     the end asks for the report (module) or gives the
                     folder's remedy (folder)
  --timed-out CHECKS these checks must fail at their time limit
  --not-checked CHECKS
                     these checks must be not checked, and only these
  --limits CHECKS    these checks must pass with a known limit, and only these
  --refused WORD ... it must not run: exit status 2, before any check, a
                     sentence holding every WORD; a report of the refusal in
                     the folder when the component can use it
  --no-module        no module beside the check: refused, naming the DLL it looked for"""

import argparse
import getpass
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import time

TIMEOUT = 900
REPORT = "Merkzeilenbank_t-check.txt"
KEPT = "keep.txt"
MODULE = "Merkzeilenbank_t.dll"
CHECK_LINE = re.compile(r"^(ok|FAIL|--|limit) +(.*)$")
SUMMARY = re.compile(r"^(\d+) (?:passed|bestanden), (\d+) (?:failed|fehlgeschlagen)"
                     r"(?:, (\d+) (?:with a known limit|mit bekannter Grenze))?"
                     r"(?:, (\d+) (?:not checked|nicht geprüft))?$")
NOT_THE_PACKAGES = re.compile(r"^(This is not the DLL of package|Das ist nicht die DLL des Pakets) ")
PROGRESS = re.compile(r"^(\d+)/(\d+) (.*) …$")
CAUSES = {"module": ("cause: the module", "Ursache: das Modul"),
          "folder": ("cause: probably the folder", "Ursache: wohl der Ordner")}
# What the end tells the user to do.
SEND = ("Send this report", "Schicken Sie diesen Bericht")
FOLDER_REMEDY = ("The folder ", "Der Ordner ")
KNOWN_LIMIT = ("known limit: ", "bekannte Grenze: ")
EARLIER_RUN = ("earlier run", "früheren Prüfung")
TIMED_OUT = ("no end after ", "kein Ende nach ")
WIDTH = 79
LISTED = re.compile(r"^(\S+) +(\S+) +(\S+) +(\d+)  (.*)$")


class Failure(Exception):
    pass


class Listed:
    """A check as the check's --list names it."""

    def __init__(self, match):
        self.id, self.group, self.concern, seconds, self.name = match.groups()
        self.seconds = int(seconds)


def listed_checks(check, lang=None):
    """Every check the program runs, in order, with its name in the language
    it is asked for (or that of its user)."""
    command = ["wine", check, "--list"] + (["--lang", lang] if lang else [])
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                          timeout=120)
    checks = []
    for line in lines_of(done.stdout.decode("utf-8")):
        match = LISTED.match(line)
        if match:
            checks.append(Listed(match))
        elif checks and line.startswith(" "):
            checks[-1].name += " " + line.strip()
        else:
            raise Failure("--list printed %r" % line)
    if done.returncode != 0 or not checks:
        raise Failure("--list ended with %d and named %d checks" % (done.returncode, len(checks)))
    return checks


def selected(checks, selectors):
    """The names of the checks that the selectors name: ids, groups or calls-module."""
    names = []
    for selector in selectors:
        chosen = [c for c in checks if selector in (c.id, c.group) or
                  (selector == "calls-module" and c.seconds > 0)]
        if not chosen:
            raise Failure("no check is %r" % selector)
        names += [c.name for c in chosen if c.name not in names]
    return sorted(names)


def finish(faults):
    """Ends a test: its faults and exit status 1, or "passed"."""
    if faults:
        print("FAILED: " + "; ".join(faults))
        sys.exit(1)
    print("passed")


def holds_report(folder, printed_bytes):
    """Whether the folder's report is what the check printed, as Notepad reads it."""
    with open(os.path.join(folder, REPORT), "rb") as report:
        return report.read() == b"\xef\xbb\xbf" + printed_bytes


def too_wide(lines):
    """The lines wider than 79 columns that are not a path or a quoted text
    alone on their line."""
    for line in lines:
        if len(line) <= WIDTH:
            continue
        text = line.strip().lstrip("(").rstrip(",.;:)")
        if " " not in text or (text[:1] in "„“" and text[-1:] in "“”" and text.count(text[:1]) == 1):
            continue
        yield line


def windows_path(path):
    # Wine's drive Z: is the root of the file system.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def fresh(folder):
    unlock(folder)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def lock(folder):
    """The folder takes no new file: by its mode for a user, and, for root,
    whom no mode keeps out, by the immutable attribute."""
    os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
    if os.geteuid() == 0:
        subprocess.run(["chattr", "+i", folder], check=True)
    probe = os.path.join(folder, "probe")
    try:
        os.mkdir(probe)
    except OSError:
        return
    os.rmdir(probe)
    raise Failure("cannot make a folder that takes no new file here")


def unlock(folder):
    if not os.path.isdir(folder):
        return
    for where, folders, _ in os.walk(folder):
        for name in [where] + [os.path.join(where, f) for f in folders]:
            if os.geteuid() == 0:
                subprocess.run(["chattr", "-i", name], stderr=subprocess.DEVNULL)
            os.chmod(name, 0o755)


def folder_of_length(parent, length):
    """A new folder below parent whose Windows path has length characters."""
    base = windows_path(parent)
    room = length - len(base) - 1
    if room < 1:
        raise Failure("the work folder is too long for a folder of %d characters" % length)
    path = parent
    while room > 0:
        part = min(room, 100)
        if room - part == 1:
            part -= 1  # the last part needs a separator and one character at least
        path = os.path.join(path, "d" * part if room - part else "x" * part)
        room -= part + 1
    os.makedirs(path)
    if len(windows_path(path)) != length:
        raise Failure("made a folder of %d characters, not %d" % (len(windows_path(path)), length))
    return path


def run(command, cwd, printed_path, errors_path):
    # Into files, not pipes: Wine's services keep a pipe open. A session of
    # its own, so that the copies it starts end with it.
    with open(printed_path, "w+b") as printed, open(errors_path, "w+b") as errors:
        started = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, stdout=printed, stderr=errors, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            status = process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise Failure("the check did not end within %d s" % TIMEOUT)
        took = time.monotonic() - started
        printed.seek(0)
        errors.seek(0)
        return status, printed.read(), errors.read(), took


def lines_of(text):
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


class Printed:
    """What the check printed: the check lines with what stands under each,
    the summary and the lines after it."""

    def __init__(self, text):
        self.lines = lines_of(text)
        self.blocks = []
        self.summary = None
        self.after = []
        for line in self.lines:
            if self.summary is not None:
                self.after.append(line)
            elif CHECK_LINE.match(line):
                self.blocks.append([line])
            elif SUMMARY.match(line):
                self.summary = SUMMARY.match(line)
            elif self.blocks and line.startswith("      "):
                self.blocks[-1].append(line)
        if self.summary is None:
            raise Failure("no summary")

    def verdicts(self):
        return [CHECK_LINE.match(block[0]).groups() for block in self.blocks]

    def named(self, verdict):
        return sorted(name for v, name in self.verdicts() if v == verdict)

    def block(self, name):
        return next(block for block in self.blocks if CHECK_LINE.match(block[0]).group(2) == name)

    def counts(self):
        """Passed, failed, with a known limit, not checked."""
        return tuple(int(self.summary.group(i) or 0) for i in (1, 2, 3, 4))


def check_progress(errors, printed, faults):
    """A line on standard error as each check begins, in order, numbered of all."""
    # Wine's own messages end in LF alone.
    shown = [PROGRESS.match(line) for line in errors.splitlines() if PROGRESS.match(line)]
    names = [name for _, name in printed.verdicts()]
    begun = [m.group(3) for m in shown]
    if begun != names:
        faults.append("the progress lines name %s, the check lines %s" % (begun, names))
    if any(int(m.group(2)) != len(names) for m in shown):
        faults.append("the progress lines count other than %d checks" % len(names))


FOREIGN_TO_CODE_PAGE = re.compile(r"[^\x00-\xff]")


def make_module(args, module_file):
    if args.module_bytes == "text":
        with open(module_file, "wb") as text:
            text.write(b"Kein Bauteil, nur ein Text.\r\n" * 40)
    elif args.module_bytes == "empty":
        open(module_file, "wb").close()
    elif args.module_bytes == "truncated":
        # The headers whole, the sections cut off, as a download that broke off.
        with open(args.module, "rb") as whole, open(module_file, "wb") as cut:
            cut.write(whole.read(3000))
    else:
        shutil.copy(args.module, module_file)


def check_refusal(args, status, text, printed_bytes, folder, faults):
    """Exit status 2 before any check, the words, and the report: the
    refusal's own where the component could use the folder, else nothing new."""
    words = args.refused or [MODULE]
    if status != 2:
        faults.append("exit status %d, not 2" % status)
    # Its sentences as they read, whatever their lines.
    flowing = " ".join(line.strip() for line in lines_of(text))
    missing = [word for word in words if word not in flowing]
    if missing:
        faults.append("it does not say %s" % missing)
    if any(CHECK_LINE.match(line) for line in lines_of(text)):
        faults.append("it ran checks")
    usable = (not args.read_only and not args.module_as_folder and
              not FOREIGN_TO_CODE_PAGE.search(args.folder_name or ""))
    left = sorted(os.listdir(folder))
    if usable:
        if left != sorted([KEPT, REPORT]):
            faults.append("the folder holds %s" % left)
        elif not holds_report(folder, printed_bytes):
            faults.append("the report is not the refusal's")
    elif args.stale_report:
        if (left == sorted([KEPT, REPORT]) and not any(word in text for word in EARLIER_RUN)
                and not holds_report(folder, printed_bytes)):
            faults.append("the old report stays and the check does not say it is not this run's")
    elif left != [KEPT]:
        faults.append("the folder holds %s" % left)


def check_end(args, printed, failing, faults):
    """What the last lines tell the user to do: with another module, to copy
    the package's; for the package's DLL, to send the report for a failure
    of the module, the folder's remedy for the folder's."""
    said_foreign = [bool(lines) and NOT_THE_PACKAGES.match(lines[0]) is not None
                    for lines in (printed.lines[1:2], printed.after[:1])]
    if said_foreign != [args.foreign, args.foreign]:
        faults.append("the top and the end say %s that this is not the package's DLL" % said_foreign)
    sent = any(line.startswith(SEND) for line in printed.after)
    remedy = any(line.startswith(FOLDER_REMEDY) for line in printed.after)
    send = bool(failing) and not args.foreign and args.cause != "folder"
    if sent != send:
        faults.append("it %s where to send the report" % ("says" if sent else "does not say"))
    if remedy != (bool(failing) and not args.foreign and args.cause == "folder"):
        faults.append("it %s the folder's remedy" % ("gives" if remedy else "does not give"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check")
    parser.add_argument("module")
    parser.add_argument("work")
    parser.add_argument("--dll", action="store_true")
    parser.add_argument("--dll-folder", action="store_true")
    parser.add_argument("--lang")
    parser.add_argument("--share", nargs=2, metavar=("DIR", "UNC"))
    parser.add_argument("--folder-name")
    parser.add_argument("--folder-length", type=int)
    parser.add_argument("--program-folder-name")
    parser.add_argument("--program-in-temporary", action="store_true")
    parser.add_argument("--quoted-trailing", action="store_true")
    parser.add_argument("--module-as-folder", action="store_true")
    parser.add_argument("--read-only", action="store_true")
    parser.add_argument("--stale-report", action="store_true")
    parser.add_argument("--module-bytes", choices=["text", "empty", "truncated"])
    parser.add_argument("--foreign", action="store_true")
    parser.add_argument("--fails", nargs="+", default=[])
    parser.add_argument("--cause", choices=sorted(CAUSES))
    parser.add_argument("--timed-out", nargs="+", default=[])
    parser.add_argument("--not-checked", nargs="+", default=[])
    parser.add_argument("--limits", nargs="+", default=[])
    parser.add_argument("--refused", nargs="+")
    parser.add_argument("--no-module", action="store_true")
    args = parser.parse_args()

    work = fresh(os.path.abspath(args.work))
    program = fresh(os.path.join(work, args.program_folder_name or "program"))
    if args.program_in_temporary:
        # Where Explorer puts a program of a zip file that is double-clicked.
        temporary = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser(), "Temp")
        program = fresh(os.path.join(temporary, "Temp1_" + os.path.basename(work) + ".zip", "package"))
    shutil.copy(args.check, program)
    check = os.path.join(program, os.path.basename(args.check))
    command = ["wine", check]
    if args.share:
        folder, shown = fresh(args.share[0]), args.share[1]
    else:
        folder = fresh(os.path.join(work, "folder"))
        if args.folder_name:
            folder = fresh(os.path.join(folder, args.folder_name))
        if args.folder_length:
            folder = folder_of_length(folder, args.folder_length)
        shown = windows_path(folder)
    module_folder = program
    module_file = os.path.join(program, MODULE)
    if args.dll or args.dll_folder:
        module_folder = fresh(os.path.join(work, "module"))
        module_file = os.path.join(module_folder, MODULE if args.dll_folder else os.path.basename(args.module))
    if not args.no_module:
        make_module(args, module_file)
    arguments = [windows_path(module_file) if args.module_as_folder else shown]
    if args.dll_folder:
        arguments += ["--dll", windows_path(module_folder)]
    elif args.dll:
        arguments += ["--dll", windows_path(module_file)]
    if args.quoted_trailing:
        # cmd hands "FOLDER\" --lang en to a program as this one argument.
        arguments = arguments[1:] + [shown + '" --lang en']
    if args.lang:
        arguments += ["--lang", args.lang]
    command += arguments
    with open(os.path.join(folder, KEPT), "wb") as kept:
        kept.write(b"not the check's")
    if args.stale_report:
        with open(os.path.join(folder, REPORT), "wb") as stale:
            stale.write(b"\xef\xbb\xbfMerkzeilenbank_t check 1.1.0\r\n\r\n21 passed, 0 failed\r\n")
    if args.read_only:
        lock(folder)
    program_files = sorted(os.listdir(program))
    module_files = sorted(os.listdir(module_folder))

    try:
        status, printed_bytes, error_bytes, took = run(command, program, os.path.join(work, "printed.txt"),
                                                       os.path.join(work, "errors.txt"))
    finally:
        unlock(folder)
        if args.program_in_temporary:
            shutil.rmtree(os.path.dirname(program), ignore_errors=True)
    text = printed_bytes.decode("utf-8")
    errors = error_bytes.decode("utf-8", "replace")
    sys.stdout.write(text.replace("\r\n", "\n"))
    print("(the check took %.1f s)" % took)

    faults = ["wider than %d columns: %r" % (WIDTH, line) for line in too_wide(lines_of(text))]
    if args.refused or args.no_module:
        check_refusal(args, status, text, printed_bytes, folder, faults)
        finish(faults)
        return

    checks = listed_checks(check, "en" if args.quoted_trailing else args.lang)
    fails, not_checked = selected(checks, args.fails), selected(checks, args.not_checked)
    limits, timed_out = selected(checks, args.limits), selected(checks, args.timed_out)
    printed = Printed(text)
    passed, failed, known_limits, skipped_count = printed.counts()
    failing, skipped, limited = printed.named("FAIL"), printed.named("--"), printed.named("limit")
    if [name for _, name in printed.verdicts()] != [c.name for c in checks]:
        faults.append("the check lines are not the checks --list names")
    if (passed + failed + known_limits + skipped_count != len(printed.blocks) or failed != len(failing)
            or skipped_count != len(skipped) or known_limits != len(limited)):
        faults.append("the summary says %d passed, %d failed, %d with a known limit, %d not checked of %d check lines"
                      % (passed, failed, known_limits, skipped_count, len(printed.blocks)))
    if fails != failing:
        faults.append("failed: %s; expected to fail: %s" % (failing or "none", fails or "none"))
    if not_checked != skipped:
        faults.append("not checked: %s; expected: %s" % (skipped or "none", not_checked or "none"))
    if limits != limited:
        faults.append("with a known limit: %s; expected: %s" % (limited or "none", limits or "none"))
    expected_status = 1 if fails else 3 if not_checked else 0
    if status != expected_status:
        faults.append("exit status %d, not %d" % (status, expected_status))
    for name in timed_out:
        if name in failing and not any(line.strip().startswith(TIMED_OUT) for line in printed.block(name)):
            faults.append("%s did not fail at its time limit" % name)
    caused = [c.name for c in checks if c.concern == "shared-file"]
    for name in failing:
        causes = [line.strip() for line in printed.block(name)[1:]
                  if line.strip().startswith(("cause:", "Ursache:"))]
        if args.cause and causes and not causes[0].startswith(CAUSES[args.cause]):
            faults.append("%s names the cause %r" % (name, causes[0]))
        if name in caused and not causes:
            faults.append("%s names no cause" % name)
    for name in limited:
        if not any(line.strip().startswith(KNOWN_LIMIT) for line in printed.block(name)):
            faults.append("%s does not say which known limit" % name)
    check_end(args, printed, failing, faults)
    if args.quoted_trailing and not printed.summary.group(0).endswith("failed"):
        faults.append("the --lang en after the folder's quote was not taken")
    check_progress(errors, printed, faults)
    left = sorted(os.listdir(folder))
    if left != sorted([KEPT, REPORT]):
        faults.append("the folder holds %s" % left)
    elif not holds_report(folder, printed_bytes):
        faults.append("the report is not what the check printed")
    if sorted(os.listdir(program)) != program_files:
        faults.append("beside the program: %s" % sorted(os.listdir(program)))
    if sorted(os.listdir(module_folder)) != module_files:
        faults.append("beside the module: %s" % sorted(os.listdir(module_folder)))
    finish(faults)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
