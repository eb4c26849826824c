"""Runs Merkzeilenbank_t-check again and again on one module, several runs at
once so that the machine is busy, and prints per check in how many runs it
failed: the check must catch a fault every time, and never fail a module
without it.

    check_series.py CHECK MODULE WORK [options]

  --runs N          how many runs (default 20)
  --parallel N      how many at once (default 4)
  --must-fail CHECKS
                    these checks (ids or groups, as run_check.py takes them)
                    must fail in at least --at-least runs each, naming the
                    module as the cause; no other check may fail in any
                    run. Without it every check must pass in every run.
  --at-least N      (default: every run)"""

import argparse
import concurrent.futures
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_check  # noqa: E402  (its reading of the check's output)

MODULE_CAUSE = run_check.CAUSES["module"]


def one_run(check, module, folder):
    """(exit status, what it printed, seconds) of one run in a folder of its own."""
    run_check.fresh(folder)
    checked = os.path.join(folder, "folder")
    os.makedirs(checked)
    command = ["wine", check, run_check.windows_path(checked), "--dll", run_check.windows_path(module), "--lang", "en"]
    started = time.monotonic()
    with open(os.path.join(folder, "printed.txt"), "w+b") as printed:
        process = subprocess.run(command, cwd=folder, stdout=printed, stderr=subprocess.DEVNULL,
                                 stdin=subprocess.DEVNULL, start_new_session=True, timeout=run_check.TIMEOUT)
        printed.seek(0)
        text = printed.read().decode("utf-8")
    return process.returncode, text, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check")
    parser.add_argument("module")
    parser.add_argument("work")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--parallel", type=int, default=4)
    parser.add_argument("--must-fail", nargs="+", default=[])
    parser.add_argument("--at-least", type=int)
    args = parser.parse_args()
    at_least = args.at_least if args.at_least is not None else args.runs

    checks = run_check.listed_checks(args.check, "en")
    must_fail = run_check.selected(checks, args.must_fail)
    caused = [c.name for c in checks if c.concern == "shared-file"]
    work = run_check.fresh(os.path.abspath(args.work))
    program = run_check.fresh(os.path.join(work, "program"))
    shutil.copy(args.check, program)
    check = os.path.join(program, os.path.basename(args.check))
    module = os.path.join(program, "module", os.path.basename(args.module))
    os.makedirs(os.path.dirname(module))
    shutil.copy(args.module, module)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        runs = list(pool.map(lambda n: one_run(check, module, os.path.join(work, "run%02d" % n)),
                             range(1, args.runs + 1)))

    faults = []
    failures = {}
    uncaused = {}
    names = []
    for number, (status, text, _) in enumerate(runs, 1):
        try:
            printed = run_check.Printed(text)
        except run_check.Failure as failure:
            faults.append("run %d: %s" % (number, failure))
            continue
        names = names or [name for _, name in printed.verdicts()]
        failing = printed.named("FAIL")
        for name in failing:
            failures[name] = failures.get(name, 0) + 1
            causes = [line.strip() for line in printed.block(name)[1:] if line.strip().startswith(MODULE_CAUSE)]
            if not causes:
                uncaused[name] = uncaused.get(name, 0) + 1
        expected_status = 1 if failing else 0
        if status != expected_status:
            faults.append("run %d: exit status %d" % (number, status))
        stray = sorted(set(failing) - set(must_fail))
        if stray:
            faults.append("run %d: %s failed too" % (number, stray))

    print("%d runs of %s, %d at once" % (args.runs, os.path.basename(args.module), args.parallel))
    print("%-55s %s" % ("check", "failed in runs"))
    for name in names:
        print("%-55s %2d of %d%s" % (name, failures.get(name, 0), args.runs,
                                     "  (must fail)" if name in must_fail else ""))
    seconds = [took for _, _, took in runs]
    print("time per run: %.1f s least, %.1f s median, %.1f s most"
          % (min(seconds), statistics.median(seconds), max(seconds)))
    for name in must_fail:
        if failures.get(name, 0) < at_least:
            faults.append("%s failed in %d runs, not in %d at least" % (name, failures.get(name, 0), at_least))
        if name in caused and uncaused.get(name):
            faults.append("%s named no module as the cause in %d runs" % (name, uncaused[name]))
    run_check.finish(faults)


if __name__ == "__main__":
    main()
