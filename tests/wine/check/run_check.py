"""Runs Merkzeilenbank_t-check under Wine as a user would and checks what it
did: its exit status and the check lines it printed, its report beside the
work folder holding the same text, and that it left nothing else behind,
neither in the folder it was given nor beside the program or the module.

    run_check.py CHECK MODULE WORK [options]

  --dll             pass the module with --dll instead of putting it beside the check
  --lang de|en      pass --lang
  --share DIR UNC   check in UNC, the Wine share's name of the folder DIR
  --fails NAME ...  these checks (by their English names) must fail, and
                    only these; without it every check must pass
  --no-module       no module beside the check: it must say so, exit with
                    status 2 (cannot run) and leave the folder as it was"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys

TIMEOUT = 600
REPORT = "Merkzeilenbank_t-check.txt"
KEPT = "keep.txt"
CHECK_LINE = re.compile(r"^(ok|FAIL)  +(.*)$")
SUMMARY = re.compile(r"^(\d+) (?:passed|bestanden), (\d+) (?:failed|fehlgeschlagen)$")


class Failure(Exception):
    pass


def windows_path(path):
    # Wine's drive Z: is the root of the file system.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def run(command, cwd, printed_path):
    # Into a file, not a pipe: Wine's services keep a pipe open. A session of
    # its own, so that the copies it starts end with it.
    with open(printed_path, "w+b") as printed:
        process = subprocess.Popen(command, cwd=cwd, stdout=printed, stderr=subprocess.DEVNULL,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        try:
            status = process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise Failure("the check did not end within %d s" % TIMEOUT)
        printed.seek(0)
        return status, printed.read()


def check_lines(text):
    """(verdict, name) of every check line, and the counts of the summary."""
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    verdicts = [CHECK_LINE.match(line).groups()[:2] for line in lines if CHECK_LINE.match(line)]
    summary = SUMMARY.match(lines[-1]) if lines else None
    if not summary:
        raise Failure("the last line is no summary: %r" % (lines[-1] if lines else ""))
    return verdicts, (int(summary.group(1)), int(summary.group(2)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check")
    parser.add_argument("module")
    parser.add_argument("work")
    parser.add_argument("--dll", action="store_true")
    parser.add_argument("--lang")
    parser.add_argument("--share", nargs=2, metavar=("DIR", "UNC"))
    parser.add_argument("--fails", nargs="+", default=[])
    parser.add_argument("--no-module", action="store_true")
    args = parser.parse_args()

    work = fresh(os.path.abspath(args.work))
    program = fresh(os.path.join(work, "program"))
    shutil.copy(args.check, program)
    check = os.path.join(program, os.path.basename(args.check))
    command = ["wine", check]
    if args.share:
        folder, shown = fresh(args.share[0]), args.share[1]
    else:
        folder = fresh(os.path.join(work, "folder"))
        shown = windows_path(folder)
    command.append(shown)
    if args.dll:
        module_folder = fresh(os.path.join(work, "module"))
        shutil.copy(args.module, module_folder)
        command += ["--dll", windows_path(os.path.join(module_folder, os.path.basename(args.module)))]
    else:
        module_folder = program
        if not args.no_module:
            shutil.copy(args.module, os.path.join(program, "Merkzeilenbank_t.dll"))
    if args.lang:
        command += ["--lang", args.lang]
    with open(os.path.join(folder, KEPT), "wb") as kept:
        kept.write(b"not the check's")
    program_files = sorted(os.listdir(program))
    module_files = sorted(os.listdir(module_folder))

    status, printed = run(command, program, os.path.join(work, "printed.txt"))
    text = printed.decode("utf-8")
    sys.stdout.write(text.replace("\r\n", "\n"))

    if args.no_module:
        faults = []
        if status != 2:
            faults.append("exit status %d, not 2" % status)
        if "Merkzeilenbank_t.dll" not in text:
            faults.append("it does not name the module it looked for")
        if sorted(os.listdir(folder)) != [KEPT]:
            faults.append("the folder holds %s" % sorted(os.listdir(folder)))
        if faults:
            print("FAILED: " + "; ".join(faults))
            sys.exit(1)
        print("passed")
        return

    faults = []
    verdicts, (passed, failed) = check_lines(text)
    failing = sorted(name for verdict, name in verdicts if verdict == "FAIL")
    if passed + failed != len(verdicts) or failed != len(failing):
        faults.append("the summary says %d passed, %d failed of %d check lines" % (passed, failed, len(verdicts)))
    if sorted(args.fails) != failing:
        faults.append("failed: %s; expected to fail: %s" % (failing or "none", sorted(args.fails) or "none"))
    if status != (1 if args.fails else 0):
        faults.append("exit status %d" % status)
    left = sorted(os.listdir(folder))
    if left != sorted([KEPT, REPORT]):
        faults.append("the folder holds %s" % left)
    else:
        with open(os.path.join(folder, REPORT), "rb") as report:
            if report.read() != b"\xef\xbb\xbf" + printed:
                faults.append("the report is not what the check printed")
    if sorted(os.listdir(program)) != program_files:
        faults.append("beside the program: %s" % sorted(os.listdir(program)))
    if sorted(os.listdir(module_folder)) != module_files:
        faults.append("beside the module: %s" % sorted(os.listdir(module_folder)))
    if faults:
        print("FAILED: " + "; ".join(faults))
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
