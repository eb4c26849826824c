"""Runs Merkzeilenbank_t-check on the package's DLL under regional settings
that Windows offers, one run each: short dates of the short and the long
kind (month and day names, two-digit years and days, ".", "/" and "-"),
12- and 24-hour times with AM/PM before and after, and times of the user's
own (without seconds, with a word after them). In every run no check may
fail: where the component writes a date or a time otherwise than Windows,
the checks that see it show a known limit, and only those; an archive copy
whose name holds the month's name that the regional settings list shows
both names, and its entries count, never lost.

    regional_series.py CHECK MODULE WORK PREFIX-SCRIPT

Each base locale has a Wine prefix of its own in WORK, made by
PREFIX-SCRIPT (scripts/wine-prefix.sh); a run sets the prefix's settings
as the regional settings of Windows store them, the flags that its time
format implies among them."""

import concurrent.futures
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_check  # noqa: E402  (its reading of the check's output)

# The checks that show a known limit of each kind: the stamps and the
# window for a date or a time; every check that finds archive copies for
# the month and day names, which stand in their names too.
STAMPS = ["stamps", "window"]
ARCHIVES = ["reset", "limit", "two-at-limit", "three-at-limit", "long-paths"]
LIMITS = {"names": STAMPS + ARCHIVES, "time": STAMPS}


def settings(date, date_separator, time, clock, leading_zero, mark_first=0, am="AM", pm="PM"):
    """The values of HKCU\\Control Panel\\International as Windows keeps them
    for a short date and a time format."""
    return {"sShortDate": date, "sDate": date_separator, "sTimeFormat": time, "sTime": ":",
            "iTime": str(clock), "iTLZero": str(leading_zero), "iTimePrefix": str(mark_first),
            "s1159": am, "s2359": pm}


# Base locale, settings, and the known limits the component shows there
# under Wine: its German abbreviated month in a date with a day is the
# full name ("4. März"), where the settings list "Mär".
RUNS = [
    ("de_DE.UTF-8", settings("d. MMM yyyy", ".", "HH:mm:ss", 1, 1), ["names"]),
    ("de_DE.UTF-8", settings("dddd, d. MMMM yyyy", ".", "HH:mm", 1, 1), ["time"]),
    ("de_DE.UTF-8", settings("ddd dd.MM.yy", ".", "H:mm:ss", 1, 0), []),
    ("de_DE.UTF-8", settings("dd-MM-yyyy", "-", "HH:mm:ss 'Uhr'", 1, 1), ["time"]),
    ("de_DE.UTF-8", settings("yyyy/MM/dd", "/", "h:mm:ss tt", 0, 0, 0, "vorm.", "nachm."), []),
    ("de_DE.UTF-8", settings("dd. MMM yy", ".", "tt hh:mm:ss", 0, 1, 1, "vorm.", "nachm."), ["names"]),
    ("en_US.UTF-8", settings("dd-MMM-yy", "-", "h:mm tt", 0, 0), ["time"]),
    ("en_US.UTF-8", settings("dddd, MMMM d, yyyy", "/", "HH:mm:ss", 1, 1), []),
    ("en_US.UTF-8", settings("M/d/yyyy", "/", "tt h:mm:ss", 0, 0, 1), []),
    ("en_US.UTF-8", settings("MMM d yyyy", "/", "hh:mm:ss tt", 0, 1), []),
]


def environment(prefix, locale):
    return dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", LC_ALL=locale)


def set_settings(prefix, locale, values):
    for name, value in values.items():
        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\International", "/v", name, "/d", value, "/f"],
                       env=environment(prefix, locale), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True, timeout=120)


def one_run(check, module, folder, prefix, locale):
    """(exit status, what it printed) of one run in a folder of its own."""
    run_check.fresh(folder)
    checked = os.path.join(folder, "folder")
    os.makedirs(checked)
    command = ["wine", check, run_check.windows_path(checked), "--dll", run_check.windows_path(module), "--lang", "en"]
    with open(os.path.join(folder, "printed.txt"), "w+b") as printed:
        process = subprocess.run(command, cwd=folder, stdout=printed, stderr=subprocess.DEVNULL,
                                 stdin=subprocess.DEVNULL, start_new_session=True, timeout=run_check.TIMEOUT,
                                 env=environment(prefix, locale))
        printed.seek(0)
        return process.returncode, printed.read().decode("utf-8")


def judge(number, values, kinds, status, text, checks):
    """What is wrong with one run."""
    faults = []
    try:
        printed = run_check.Printed(text)
    except run_check.Failure as failure:
        return ["%s" % failure]
    if status != 0:
        faults.append("exit status %d" % status)
    failing = printed.named("FAIL")
    if failing:
        faults.append("failed: %s" % failing)
    expected = run_check.selected(checks, sorted({c for kind in kinds for c in LIMITS[kind]})) if kinds else []
    if printed.named("limit") != expected:
        faults.append("with a known limit: %s, not %s" % (printed.named("limit") or "none", expected or "none"))
    if "names" in kinds:
        for name in run_check.selected(checks, ARCHIVES):
            if name in printed.named("limit") and " ".join(printed.block(name)).count("_bak_") != 2:
                faults.append("%s does not show both names of an archive copy" % name)
    return ["run %d (%s, %s): %s" % (number, values["sShortDate"], values["sTimeFormat"], fault) for fault in faults]


def series(check, module, work, prefix, locale, runs, checks):
    """The runs of one base locale one after the other, in its prefix."""
    results = []
    for number, values, kinds in runs:
        set_settings(prefix, locale, values)
        status, text = one_run(check, module, os.path.join(work, "run%02d" % number), prefix, locale)
        results.append((number, values, kinds, status, text))
    return results


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: regional_series.py CHECK MODULE WORK PREFIX-SCRIPT")
    check_file, module_file, work, prefix_script = sys.argv[1:]
    work = os.path.abspath(work)
    program = run_check.fresh(os.path.join(work, "program"))
    shutil.copy(check_file, program)
    check = os.path.join(program, os.path.basename(check_file))
    module = os.path.join(program, "module", os.path.basename(module_file))
    os.makedirs(os.path.dirname(module))
    shutil.copy(module_file, module)
    locales = sorted({locale for locale, _, _ in RUNS})
    prefixes = {}
    for locale in locales:
        prefixes[locale] = os.path.join(work, "wineprefix-" + locale.split(".")[0])
        subprocess.run([prefix_script, prefixes[locale], locale], check=True, timeout=600)
    os.environ.update(environment(prefixes[locales[0]], locales[0]))
    checks = run_check.listed_checks(check, "en")

    numbered = list(enumerate(RUNS, 1))
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(locales)) as pool:
        futures = [pool.submit(series, check, module, work, prefixes[locale], locale,
                               [(n, values, kinds) for n, (l, values, kinds) in numbered if l == locale], checks)
                   for locale in locales]
        results = sorted(r for future in futures for r in future.result())

    faults = []
    print("%-4s %-12s %-22s %-16s %s" % ("run", "locale", "short date", "time format", "known limits"))
    for number, values, kinds, status, text in results:
        locale = RUNS[number - 1][0]
        print("%-4d %-12s %-22s %-16s %s" % (number, locale, values["sShortDate"], values["sTimeFormat"],
                                             ", ".join(kinds) or "none"))
        faults += judge(number, values, kinds, status, text, checks)
    run_check.finish(faults)


if __name__ == "__main__":
    main()
