"""Two host processes add entries to one line file at the same time (both
instances are numbered 1, so both use Data\\Merkzeilenbank1.txt). Whatever
errors the adds report, an add that reported none is in the file exactly
once, an add that reported one left nothing, each host's entries keep its
order, and nothing is left beside the line file.

    two_hosts.py HOST MODULE OBSERVER WORK [ENTRIES]"""

import os

import desktop_host as dh


def text_of(host_id, k):
    return "%s%04d" % (host_id, k)


def add_step(k):
    # Three steps of start-up, then an add and a step that re-arms the trigger per entry.
    return str(2 * k + 2)


def adding_scenario(host_id, entries):
    lines = dh.started_instance(1)
    for k in range(1, entries + 1):
        lines += ['in $E1="%s" |Add/Sub=0' % text_of(host_id, k), 'step', 'in |Add/Sub=5', 'step']
    return lines


def outcomes(records, host_id, entries):
    ending, child = dh.child_records(records, host_id)
    if ending != "exit status 0":
        raise dh.Failure("host %s: %s" % (host_id, ending))
    if dh.problems(child):
        raise dh.Failure("host %s: %s" % (host_id, dh.problems(child)[0]))
    rows, errors = dh.rows_and_errors(child, "I")
    ok, failed = [], []
    for k in range(1, entries + 1):
        if add_step(k) not in rows:
            raise dh.Failure("host %s: no row for the add of %s" % (host_id, text_of(host_id, k)))
        (failed if add_step(k) in errors else ok).append(text_of(host_id, k).encode())
    other = sorted(int(s) for s in errors if int(s) > 3 and s not in {add_step(k) for k in range(1, entries + 1)})
    if other:
        raise dh.Failure("host %s: an error in a step without a file operation: step %d" % (host_id, other[0]))
    return ok, failed


def check(args):
    host, module, observer, work = args[:4]
    entries = int(args[4]) if len(args) > 4 else 300
    folder = dh.HostFolder(work, host, [module, observer])
    ids = ["A", "B"]
    children = [folder.write_scenario("adds_" + i, adding_scenario(i, entries)) for i in ids]
    parent = folder.write_scenario("two_hosts", [
        'write Data\\Merkzeilenbank1.txt "[Titelzeile]:\\x0D\\x0A"',
        'spawn A %s' % dh.scenario_text(dh.windows_path(children[0])),
        'spawn B %s' % dh.scenario_text(dh.windows_path(children[1])),
        'join A within 3m',
        'join B within 3m',
    ])
    records = folder.run([parent], timeout=420, reset_work=True)["two_hosts"]
    if dh.problems(records):
        raise dh.Failure("the spawning host: %s" % dh.problems(records)[0])

    lines = dh.entry_lines(folder.data("Merkzeilenbank1.txt"))
    position = {}
    for at, line in enumerate(lines):
        if line in position:
            raise dh.Failure("%r is in the file twice" % line)
        position[line] = at
    known = set()
    faults = []
    for host_id in ids:
        ok, failed = outcomes(records, host_id, entries)
        known.update(ok + failed)
        missing = [e for e in ok if e not in position]
        left = [e for e in failed if e in position]
        print("host %s: %d adds without error, %d with an error; %d of the former missing, %d of the latter in the file"
              % (host_id, len(ok), len(failed), len(missing), len(left)))
        if missing:
            faults.append("%d adds of host %s reported no error but are not in the file, the first %r" %
                          (len(missing), host_id, missing[0]))
        if left:
            faults.append("the add of %r reported an error but is in the file" % left[0])
        order = [position[e] for e in ok if e in position]
        if order != sorted(order):
            faults.append("the entries of host %s are out of order in the file" % host_id)
        if not ok:
            faults.append("no add of host %s went through" % host_id)
    beside = sorted(set(os.listdir(folder.data())) - {"Merkzeilenbank1.txt"})
    if beside:
        faults.append("Data holds %s beside the line file" % beside)
    if faults:
        raise dh.Failure("; ".join(faults))
    strangers = [line for line in lines if line not in known]
    if strangers:
        raise dh.Failure("the file holds a line no host added: %r" % strangers[0])
    # The hosts must really have run at the same time, or nothing was tested.
    switches = sum(1 for a, b in zip(lines, lines[1:]) if a[:1] != b[:1])
    print("the file switches %d times between the hosts' entries" % switches)
    if switches < 2:
        raise dh.Failure("the hosts' entries do not interleave: they did not add at the same time")


if __name__ == "__main__":
    dh.main(check)
