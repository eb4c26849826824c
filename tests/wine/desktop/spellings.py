"""Two host processes add entries to one line file at the same time, the
first naming it {HOST}\\Data\\line.txt, the second by another spelling of
the same file: a trailing dot, a trailing space, other case, a detour
through sub\\.., forward slashes, the 8.3 short name; and in a folder whose
name the code page cannot hold (Журнал, which hosts can reach by its short
name only), the first by the folder's short name and the file's long one,
the second by the file's short name. Every spelling must
take the same hold: no add fails for unfair waiting, every entry stands in the file exactly
once and in its host's order, never is there more than one temporary file
beside it, and none is left.

    spellings.py HOST MODULE OBSERVER WORK SHORT_PATH_NAME [ENTRIES]"""

import os

import desktop_host as dh

IDS = ["A", "B"]
LONG_NAME = "linefile_long.txt"  # not an 8.3 name, so that it has a short one


def forward_slashes(windows):
    # Every separator but the one after the drive: the module takes a full path by its "X:\".
    return windows[:3] + windows[3:].replace("\\", "/")


OUTSIDE = "\u0416\u0443\u0440\u043d\u0430\u043b"  # Журнал: no letter of it is in code page 1252


def short_name(tool, folder, name):
    windows = dh.windows_path(folder.data(name))
    shown = folder.wine_program([tool, windows], timeout=60).strip()
    if not shown:
        raise dh.Failure("no short name for %s" % windows)
    if shown.rsplit("\\", 1)[-1].lower() == os.path.basename(name).lower():
        raise dh.Failure("the short name %s is the long one: nothing to test" % shown)
    return shown


def by_short_folder(folder, tool):
    return short_name(tool, folder, OUTSIDE) + "\\" + LONG_NAME


# Each case: its name, the line file's name in Data, and each host's path to it.
IN_DATA = lambda folder, tool: "{HOST}\\Data\\line.txt"
CASES = [
    ("trailing_dot", "line.txt", IN_DATA, lambda folder, tool: "{HOST}\\Data\\line.txt."),
    ("trailing_space", "line.txt", IN_DATA, lambda folder, tool: "{HOST}\\Data\\line.txt "),
    ("other_case", "line.txt", IN_DATA, lambda folder, tool: "{HOST}\\Data\\LINE.TXT"),
    ("detour", "line.txt", IN_DATA, lambda folder, tool: "{HOST}\\Data\\sub\\..\\line.txt"),
    ("forward_slashes", "line.txt", IN_DATA,
     lambda folder, tool: forward_slashes(dh.windows_path(folder.data("line.txt")))),
    ("short_name", LONG_NAME, lambda folder, tool: "{HOST}\\Data\\" + LONG_NAME,
     lambda folder, tool: short_name(tool, folder, LONG_NAME)),
    ("outside_code_page", os.path.join(OUTSIDE, LONG_NAME), by_short_folder,
     lambda folder, tool: short_name(tool, folder, os.path.join(OUTSIDE, LONG_NAME))),
]


def check_case(args, case, name, spelling_a, spelling_b, entries):
    host, module, observer, work, tool = args[:5]
    folder = dh.HostFolder(os.path.join(work, case), host, [module, observer])
    os.makedirs(folder.data("sub"))
    os.makedirs(os.path.dirname(folder.data(name)), exist_ok=True)
    with open(folder.data(name), "wb") as line_file:
        line_file.write(dh.TITLE)
    paths = {"A": spelling_a(folder, tool), "B": spelling_b(folder, tool)}
    children = []
    for host_id in IDS:
        lines = dh.started_instance(1, {"$PfadDatei": dh.scenario_text(paths[host_id])}) + folder.gate(
            "start" + host_id)
        children.append(folder.write_scenario("adds_" + host_id, lines + dh.adding_lines(host_id, entries)))
    parent = folder.write_scenario("spelling", [
        'spawn %s %s' % (i, dh.scenario_text(dh.windows_path(c))) for i, c in zip(IDS, children)
    ] + ['join %s within 3m' % i for i in IDS])
    line_folder = os.path.dirname(folder.data(name))
    watch = dh.TemporaryFileWatch(sorted({os.path.normpath(folder.data()), folder.data("sub"), line_folder}))
    records = folder.run([parent], timeout=300, during=[folder.open_gates_together(["start" + i for i in IDS]), watch],
                         call_times=True)["spelling"]
    if dh.problems(records):
        raise dh.Failure("%s: the spawning host: %s" % (case, dh.problems(records)[0]))

    print("%s: %r and %r" % (case, paths["A"], paths["B"]))
    lines = dh.entry_lines(folder.data(name))
    outcomes = {i: dh.add_outcomes(records, i, entries) for i in IDS}
    faults = dh.account_adds(lines, outcomes)
    faults += dh.judge_failed_adds(records, IDS, entries)
    print("%s: at most %d temporary files at once in %d looks at the folder" % (case, len(watch.most), watch.looks))
    if len(watch.most) > 1:
        faults.append("%d temporary files at once: %s" % (len(watch.most), sorted(os.path.basename(p)
                                                                                   for p in watch.most)))
    beside = sorted(set(os.listdir(line_folder)) - {os.path.basename(name), "sub"}) + os.listdir(folder.data("sub"))
    if line_folder != os.path.normpath(folder.data()):
        beside += sorted(set(os.listdir(folder.data())) - {OUTSIDE, "sub"})
    if beside:
        faults.append("Data holds %s beside the line file" % beside)
    faults += dh.interleaving_faults(lines, case)
    return ["%s: %s" % (case, fault) for fault in faults]


def check(args):
    entries = int(args[5]) if len(args) > 5 else 200
    faults = []
    for case, name, spelling_a, spelling_b in CASES:
        faults += check_case(args, case, name, spelling_a, spelling_b, entries)
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
