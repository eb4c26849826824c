"""Three host processes add entries as fast as they can to one line file
with a line limit (maxZeilen 1, then 3, then 7, each in a host folder of its
own), so that adds at the limit archive the file again and again. No add
may fail for unfair waiting (see below); every entry stands exactly once in the line file or in one archive
copy; every copy holds the title line and exactly the limit's number of
entries; each host's entries keep its order across the copies and the line
file; and nothing but the line file and its copies is left in Data.

A failed add is judged by when the calls ran, by the spawning host
(desktop_host.judge_failed_adds): on a loaded machine the operations that an
add waits for can take longer than the step's bound together.

The hosts' clock stands still, so all copies fall into one second and carry
copy numbers _2, _3, ...: each add at the limit takes the first free number
under the hold, and a copy is removed again only by the operation that made
it, under the same hold; so the copy numbers are the order in which the
copies were made.

    three_hosts.py HOST MODULE OBSERVER WORK [ENTRIES]"""

import os
import re

import desktop_host as dh
import host_output as ho

LIMITS = [1, 3, 7]
IDS = ["A", "B", "C"]
LINE_FILE = "Merkzeilenbank1.txt"
# The date as German settings write it, the time fixed by the hosts' clock.
ARCHIVE = re.compile(r"^Merkzeilenbank1_bak_14\.3\.2025_09\.26\.53(?:_(\d+))?\.txt$")


def archive_copies(folder):
    """The archive copies in Data in the order they were made, and the names
    of anything else there beside the line file."""
    copies, others = [], []
    for name in os.listdir(folder.data()):
        match = ARCHIVE.match(name)
        if match:
            copies.append((int(match.group(1) or 1), name))
        elif name != LINE_FILE:
            others.append(name)
    return [name for _, name in sorted(copies)], sorted(others)


def entries_in_order(folder, copies, limit, at_the_limit_alone=True):
    """The entries of the copies in the order they were made, then those of
    the line file, and the faults of their numbers: a copy made at the limit
    alone holds exactly LIMIT entries, one made by a reset too 1 to LIMIT;
    the line file holds LIMIT at most."""
    faults = []
    sequence = []
    for name in copies:
        held = dh.entry_lines(folder.data(name))
        fits = len(held) == limit if at_the_limit_alone else 1 <= len(held) <= limit
        if not fits:
            faults.append("the copy %s holds %d entries, not %s" %
                          (name, len(held), limit if at_the_limit_alone else "1 to %d" % limit))
        sequence += held
    current = dh.entry_lines(folder.data(LINE_FILE))
    if len(current) > limit:
        faults.append("the line file holds %d entries, more than %d" % (len(current), limit))
    return sequence + current, len(current), faults


def check_limit(args, limit, entries):
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(os.path.join(work, "limit_%d" % limit), host, [module, observer])
    children = []
    for host_id in IDS:
        # The gate starts the three hosts' adds at one moment, however long each took to start.
        lines = dh.started_instance(1, {"maxZeilen": str(limit)}) + folder.gate("start" + host_id)
        children.append(folder.write_scenario("adds_" + host_id, lines + dh.adding_lines(host_id, entries)))
    parent = folder.write_scenario("three_hosts", [
        'write Data\\%s "[Titelzeile]:\\x0D\\x0A"' % LINE_FILE,
    ] + ['spawn %s %s' % (i, dh.scenario_text(dh.windows_path(c))) for i, c in zip(IDS, children)]
      + ['join %s within 3m' % i for i in IDS])
    gates = folder.open_gates_together(["start" + i for i in IDS])
    records = folder.run([parent], timeout=300, during=[gates], call_times=True)["three_hosts"]
    if ho.problems(records):
        raise dh.Failure("the spawning host: %s" % ho.problems(records)[0])

    copies, others = archive_copies(folder)
    outcomes = {i: dh.add_outcomes(records, i, entries) for i in IDS}
    sequence, current, faults = entries_in_order(folder, copies, limit)
    print("maxZeilen %d: %d archive copies, %d entries in the line file" % (limit, len(copies), current))
    faults += dh.account_adds(sequence, outcomes)
    faults += dh.judge_failed_adds(records, IDS, entries)
    if others:
        faults.append("Data holds %s beside the line file and its copies" % others)
    faults += dh.interleaving_faults(sequence, "maxZeilen %d" % limit)
    return ["maxZeilen %d: %s" % (limit, fault) for fault in faults]


def check(args):
    entries = int(args[4]) if len(args) > 4 else 200
    faults = []
    for limit in LIMITS:
        faults += check_limit(args, limit, entries)
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
