"""A program like a virus scanner or an indexer opens the line file for a
while in every period (40 ms of every 140 ms, for reading, sharing nothing
or reading and writing but not delete) while a host adds entries: every add
must go through, in order, and no temporary file may stay. So must an add
while another program holds the file for 100 ms once, whatever it shares.

    scanner.py HOST MODULE OBSERVER WORK [ENTRIES]"""

import re

import desktop_host as dh

SHARINGS = ["none", "rw"]
SHORT_HOLDS = ["none", "r", "rw"]
SHORT_FILE = "Merkzeilenbank3.txt"


def line_file(sharing):
    # A line file of its own for each way of sharing, numbered from 1.
    return "Merkzeilenbank%d.txt" % (SHARINGS.index(sharing) + 1)


def scenario(sharing, entries):
    lines = dh.started_instance(SHARINGS.index(sharing) + 1)
    lines.append('hold Data\\%s r %s 40ms every 140ms' % (line_file(sharing), sharing))
    for k in range(1, entries + 1):
        # The pause spreads the adds over many of the holder's periods.
        lines += ['in $E1="S%04d"' % k, 'press |Add/Sub', 'sleep 10ms']
    return lines + ['holds', 'release', 'list Data']


def short_holds_scenario():
    lines = dh.started_instance(3)
    for k, sharing in enumerate(SHORT_HOLDS, 1):
        # The step of the rise reads no file: the hold may last until after it.
        lines += ['hold Data\\%s r %s 100ms' % (SHORT_FILE, sharing), 'in $E1="H%d"' % k, 'press |Add/Sub', 'release']
    return lines + ['list Data']


def check_short_holds(folder, records):
    errors = [r for r in records if r["kind"] == "error"]
    print("holds of 100 ms once: %d of %d adds with an error" % (len(errors), len(SHORT_HOLDS)))
    if errors:
        return ["a hold of 100 ms: step %s: %s" % (errors[0]["step"], errors[0]["text"])]
    if dh.entry_lines(folder.data(SHORT_FILE)) != [b"H%d" % k for k in range(1, len(SHORT_HOLDS) + 1)]:
        return ["holds of 100 ms: the file does not hold the entries"]
    return []


def hold_counts(records):
    for record in records:
        match = re.search(r"(\d+) windows open, (\d+) opens refused, module called in (\d+) windows", record["text"])
        if record["kind"] == "info" and match:
            return [int(g) for g in match.groups()]
    raise dh.Failure("no counts of the holder")


def check(args):
    host, module, observer, work = args[:4]
    entries = int(args[4]) if len(args) > 4 else 100
    folder = dh.HostFolder(work, host, [module, observer])
    scenarios = [folder.write_scenario("scanner_" + s, scenario(s, entries)) for s in SHARINGS]
    scenarios.append(folder.write_scenario("short_holds", short_holds_scenario()))
    results = folder.run(scenarios, timeout=240)
    faults = check_short_holds(folder, results["short_holds"])
    for sharing in SHARINGS:
        records = results["scanner_" + sharing]
        opened, refused, overlapped = hold_counts(records)
        errors = [r for r in records if r["kind"] == "error"]
        print("sharing %s: %d of %d adds with an error; the holder had the file open %d times (%d opens refused), "
              "the module was called in %d of those windows" % (sharing, len(errors), entries, opened, refused,
                                                                 overlapped))
        for problem in dh.problems(records, allowed=()):
            faults.append("sharing %s: step %s: %s" % (sharing, problem["step"], problem["text"]))
            break
        # Without calls while the file was held, nothing was tested.
        if overlapped < 3:
            faults.append("sharing %s: the module was called in only %d of the holder's windows" %
                          (sharing, overlapped))
        expected = [b"S%04d" % k for k in range(1, entries + 1)]
        if not errors and dh.entry_lines(folder.data(line_file(sharing))) != expected:
            faults.append("sharing %s: the file does not hold the %d entries in order" % (sharing, entries))
        others = [n for n in dh.listing(records)[-1] if n not in [line_file(s) for s in SHARINGS] + [SHORT_FILE]]
        if others:
            faults.append("sharing %s: Data holds %s beside the line files" % (sharing, sorted(others)))
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
