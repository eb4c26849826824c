"""Two host processes add entries to one line file at the same time (both
instances are numbered 1, so both use Data\\Merkzeilenbank1.txt). Whatever
errors the adds report, an add that reported none is in the file exactly
once, an add that reported one left nothing, each host's entries keep its
order, and nothing is left beside the line file.

    two_hosts.py HOST MODULE OBSERVER WORK [ENTRIES]"""

import os

import desktop_host as dh
import host_output as ho


def check(args):
    host, module, observer, work = args[:4]
    entries = int(args[4]) if len(args) > 4 else 300
    folder = dh.HostFolder(work, host, [module, observer])
    ids = ["A", "B"]
    # The gates start the two hosts' adds at one moment, however long each took to start.
    children = [folder.write_scenario("adds_" + i, dh.started_instance(1) + folder.gate("start" + i) +
                                      dh.adding_lines(i, entries)) for i in ids]
    parent = folder.write_scenario("two_hosts", [
        'write Data\\Merkzeilenbank1.txt "[Titelzeile]:\\x0D\\x0A"',
        'spawn A %s' % dh.scenario_text(dh.windows_path(children[0])),
        'spawn B %s' % dh.scenario_text(dh.windows_path(children[1])),
        'join A within 3m',
        'join B within 3m',
    ])
    records = folder.run([parent], timeout=420, reset_work=True,
                         during=[folder.open_gates_together(["start" + i for i in ids])])["two_hosts"]
    if ho.problems(records):
        raise dh.Failure("the spawning host: %s" % ho.problems(records)[0])

    lines = dh.entry_lines(folder.data("Merkzeilenbank1.txt"))
    faults = dh.account_adds(lines, {i: dh.add_outcomes(records, i, entries) for i in ids})
    beside = sorted(set(os.listdir(folder.data())) - {"Merkzeilenbank1.txt"})
    if beside:
        faults.append("Data holds %s beside the line file" % beside)
    faults += dh.interleaving_faults(lines, "the line file")
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
