"""A host is killed at random moments while it adds entries to a line file
with a line limit of 3, round after round (once it has told that it made its
k-th add, as in crash.py), so that many of the kills fall into an archive at
the limit. After all rounds and one more add by a fresh host: every add a
host saw go through stands in the line file or in an archive copy, and no
add it saw fail stands anywhere; every archive copy is whole, the title line
and exactly three entries (a kill in the instant after a copy's file was
made leaves it empty, and the next archive takes its name again); an entry
stands in two copies only when a kill came between a copy and the cut, and
then the two copies are the same; and beside the line file and its copies
nothing is left.

    crash_at_limit.py HOST MODULE OBSERVER WORK [ROUNDS]"""

import os
import re

import crash
import desktop_host as dh
import host_output as ho

LINE_FILE = "Merkzeilenbank1.txt"
LIMIT = 3
ADDS = 300
COPY = re.compile(r"^Merkzeilenbank1_bak_14\.3\.2025_09\.26\.53(?:_(\d+))?\.txt$")


def adding_scenario(round_number, count, reported=None):
    return crash.adding_scenario(round_number, count, {"maxZeilen": str(LIMIT)}, reported)


def round_outcomes(records, round_number):
    ending, child = ho.child_records(records, "C%d" % round_number)
    done, failed, open_add = crash.round_entries(child, round_number, ADDS)
    return ending, done, failed, open_add


def stranger_faults(where, known, open_adds):
    """Faults among the lines that no host saw added or fail: each must be
    the add under way at a kill, or the first part of it (a kill while its
    entry was written, in place or behind the cut of an archive), and stand
    once."""
    faults = []
    for line, names in where.items():
        if line in known:
            continue
        if not any(add.startswith(line) for add in open_adds):
            faults.append("%r stands in %s, but no host added it" % (line, names))
        elif len(names) > 1:
            faults.append("the part %r of an add under way at a kill stands in %s" % (line, names))
    return faults


def check(args):
    host, module, observer, work = args[:4]
    rounds = int(args[4]) if len(args) > 4 else 20
    folder = dh.HostFolder(work, host, [module, observer])
    with open(folder.data(LINE_FILE), "wb") as f:
        f.write(dh.TITLE)
    parent = []
    for r, k in enumerate(crash.kill_points(rounds, ADDS), 1):
        child = folder.write_scenario("round_%03d" % r, adding_scenario(r, ADDS, reported=k))
        parent += crash.killing_lines("C%d" % r, child)
    # More adds than the limit, so that the last host archives once at least
    # and meets whatever a kill left at a copy's name.
    final = folder.write_scenario("final", adding_scenario(0, LIMIT + 1))
    parent += ['spawn F %s' % dh.scenario_text(dh.windows_path(final)), 'join F within 2m']
    records = folder.run([folder.write_scenario("crash_at_limit", parent)], timeout=60 + 10 * rounds)["crash_at_limit"]
    if ho.problems(records):
        raise dh.Failure("the killing host: %s" % ho.problems(records)[0])
    ending, child = ho.child_records(records, "F")
    if ending != "exit status 0" or ho.problems(child) or ho.rows_and_errors(child, "I")[1]:
        raise dh.Failure("the last add: %s %s" % (ending, ho.rows_and_errors(child, "I")[1]))

    copies, strangers = {}, []
    for name in os.listdir(folder.data()):
        if COPY.match(name):
            copies[name] = dh.entry_lines(folder.data(name))
        elif name != LINE_FILE:
            strangers.append(name)
    if strangers:
        raise dh.Failure("Data holds %s beside the line file and its copies" % sorted(strangers))
    faults = []
    for name, entries in sorted(copies.items()):
        if len(entries) != LIMIT:
            faults.append("%s holds %d entries, not %d" % (name, len(entries), LIMIT))
    where = {}
    for name, entries in copies.items():
        for line in entries:
            where.setdefault(line, []).append(name)
    for line in dh.entry_lines(folder.data(LINE_FILE)):
        where.setdefault(line, []).append(LINE_FILE)
    doubles = 0
    for line, names in where.items():
        if len(names) > 1:
            doubles += 1
            if LINE_FILE in names or len({tuple(copies[n]) for n in names}) != 1:
                faults.append("%r stands in %s, which are not the same copy" % (line, names))
    killed = landed = 0
    known = set()
    open_adds = []
    for r in range(1, rounds + 1):
        ending, done, failed, open_add = round_outcomes(records, r)
        killed += ending == "killed"
        landed += len(done)
        known.update(done + failed)
        if open_add:
            open_adds.append(open_add)
        missing = [e for e in done if e not in where]
        if missing:
            faults.append("round %d: %r went through but stands nowhere" % (r, missing[0]))
        present = [e for e in failed if e in where]
        if present:
            faults.append("round %d: the add of %r failed, yet it stands in %s" % (r, present[0], where[present[0]]))
    last = [crash.entry(0, k) for k in range(1, LIMIT + 2)]
    if any(e not in where for e in last):
        faults.append("an add of the last host stands nowhere")
    faults += stranger_faults(where, known | set(last), open_adds)
    unseen = sum(1 for line in where if line not in known and line not in last)
    print("%d rounds, %d of them killed while adding, %d adds seen to go through, %d archive copies, %d entries "
          "in two copies, %d adds under way at a kill in the files" % (rounds, killed, landed, len(copies), doubles,
                                                                      unseen))
    if killed < rounds // 2:
        faults.append("only %d of %d hosts were killed before they were done" % (killed, rounds))
    if faults:
        raise dh.Failure("%d faults, the first: %s" % (len(faults), faults[0]))


if __name__ == "__main__":
    dh.main(check)
