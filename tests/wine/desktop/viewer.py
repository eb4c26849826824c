"""A program that shows the line file as it grows (a log viewer) keeps it
open for the whole run, reading it and letting others read and write it,
once without and once with deleting, while three hosts add entries as fast
as they can at a line limit (maxZeilen 3) and each presses /RST after every
twentieth of its adds. The viewer keeps no change out: no add or reset
fails for unfair waiting (a change that the viewer kept out would have
waited while no other host changed the file; see three_hosts.py), every
entry stands exactly once in the line file or in one archive copy, each
host's entries keep its order across the copies and the line file, every
copy holds the title line and whole lines, no more entries than the limit,
and nothing else is left in Data.

Then the same three hosts without the viewer, while a program that lets
others read the file but not write it (a spreadsheet program) holds it for
1.5 s, from when all three have made their fortieth add on (gates stop them
there until the spawning host has opened the file): the changes meanwhile
wait and fail with the create or the open message naming the sharing
violation; every add that reported no error stands exactly once, none that
reported one stands anywhere, and the hosts' adds go on once the holder
lets go.

    viewer.py HOST MODULE OBSERVER WORK [ENTRIES]"""

import os
import time

import desktop_host as dh
import host_output as ho
import three_hosts

IDS = ["A", "B", "C"]
LIMIT = 3
RESET_EVERY = 20
HOLD_AFTER = 40
# The line file and its archive copies are those of three_hosts.py.
LINE_FILE = three_hosts.LINE_FILE
VIEWERS = ["rw", "rwd"]


def presses(entries):
    """A host's presses in order: ("add", k) for each add, ("reset", k) after
    every RESET_EVERY-th."""
    done = []
    for k in range(1, entries + 1):
        done.append(("add", k))
        if k % RESET_EVERY == 0:
            done.append(("reset", k))
    return done


def press_step(index):
    # Press i (from 0) acts in the first of its two steps, after three of start-up.
    return str(2 * index + 4)


def steps_of(entries):
    """The step of each add by its number, and the steps of the resets."""
    adds, resets = {}, []
    for index, (kind, k) in enumerate(presses(entries)):
        if kind == "add":
            adds[k] = press_step(index)
        else:
            resets.append(press_step(index))
    return adds, resets


def child_lines(folder, host_id, entries, holds):
    lines = dh.started_instance(1, {"maxZeilen": str(LIMIT)}) + folder.gate("start" + host_id)
    for kind, k in presses(entries):
        if kind == "reset":
            lines.append('press /RST')
            continue
        lines += ['in $E1="%s"' % dh.entry_text(host_id, k), 'press |Add/Sub']
        if holds and k == HOLD_AFTER:
            lines += folder.gate("held" + host_id)
    return lines


def hold_when_all_wait(folder):
    """A helper for the run: starts the hosts together; once all three and
    the spawning host wait at their gates, lets the spawning host open the
    file, and the three go on once it holds it."""
    flag = os.path.join(folder.root, "held.flag")
    starts = ["start" + i for i in IDS]
    helds = ["held" + i for i in IDS]

    def work(stop):
        if not all(folder.gate_reached(name, stop) for name in starts):
            return
        for name in starts:
            folder.open_gate(name)
        if not all(folder.gate_reached(name, stop) for name in helds + ["hold"]):
            return
        folder.open_gate("hold")
        limit = time.monotonic() + 60
        while not os.path.exists(flag):
            if stop.is_set():
                return
            if time.monotonic() > limit:
                raise dh.Failure("the spawning host never held the file")
            time.sleep(0.005)
        for name in helds:
            folder.open_gate(name)
    return work, flag


def run_hosts(args, label, entries, viewer=None, holds=False):
    """The three hosts' run in a host folder of its own, with the viewer
    (its sharing) open for all of it: the spawning host's records, the
    outcomes of the adds by host and the faults in the files."""
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(os.path.join(work, label), host, [module, observer])
    children = [folder.write_scenario("adds_" + i, child_lines(folder, i, entries, holds)) for i in IDS]
    parent = ['write Data\\%s "[Titelzeile]:\\x0D\\x0A"' % LINE_FILE]
    if viewer:
        parent.append('hold Data\\%s r %s' % (LINE_FILE, viewer))
    parent += ['spawn %s %s' % (i, dh.scenario_text(dh.windows_path(c))) for i, c in zip(IDS, children)]
    if holds:
        gates, flag = hold_when_all_wait(folder)
        parent += folder.gate("hold") + ['hold Data\\%s r r 1500ms' % LINE_FILE,
                                         'write %s "held"' % dh.scenario_text(folder.windows(flag))]
    else:
        gates = folder.open_gates_together(["start" + i for i in IDS])
    parent += ['join %s within 3m' % i for i in IDS]
    records = folder.run([folder.write_scenario("viewer", parent)], timeout=300, during=[gates],
                         call_times=True)["viewer"]
    if ho.problems(records):
        raise dh.Failure("%s: the spawning host: %s" % (label, ho.problems(records)[0]))
    adds, resets = steps_of(entries)
    outcomes = {i: dh.add_outcomes(records, i, entries, adds.get, resets) for i in IDS}

    copies, others = three_hosts.archive_copies(folder)
    sequence, current, faults = three_hosts.entries_in_order(folder, copies, LIMIT, at_the_limit_alone=False)
    print("%s: %d archive copies, %d entries in the line file" % (label, len(copies), current))
    faults += dh.account_adds(sequence, outcomes)
    if others:
        faults.append("Data holds %s beside the line file and its copies" % others)
    faults += dh.interleaving_faults(sequence, label)
    return records, outcomes, faults


def held_errors(records, entries):
    """The hosts' errors while the spreadsheet program held the file, and
    the faults among them: any other message than the create or the open
    message of the line file naming the sharing violation."""
    texts = []
    for i in IDS:
        texts += [ho.decode(t) for ts in ho.rows_and_errors(ho.child_records(records, i)[1], "I")[1].values()
                  for t in ts]
    faults = []
    for text in texts:
        message = "kann nicht erstellt werden" in text or "kann nicht geöffnet werden" in text
        if not (message and LINE_FILE in text and text.endswith("Freigabeverletzung")):
            faults.append("a change failed with %r" % text)
            break
    if not texts:
        faults.append("no change failed: the holder held the file beside every change")
    print("held for 1.5 s: %d changes failed" % len(texts))
    return faults


def check(args):
    entries = int(args[4]) if len(args) > 4 else 150
    faults = []
    for viewer in VIEWERS:
        label = "viewer_" + viewer
        records, _, found = run_hosts(args, label, entries, viewer=viewer)
        adds, resets = steps_of(entries)
        found += dh.judge_failed_adds(records, IDS, entries, set(adds.values()) | set(resets))
        faults += ["viewer sharing %s: %s" % (viewer, fault) for fault in found]
    records, outcomes, found = run_hosts(args, "held", entries, holds=True)
    found += held_errors(records, entries)
    faults += ["held: %s" % fault for fault in found]
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
