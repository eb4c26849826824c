"""A host is killed at random moments while it adds entries to a line file
of about 5 MB, round after round: once it has told that it made its k-th
add (k at random in the first half of its adds), at a random moment within
the next few adds, so that the kill falls while it adds however slow the
machine. After every kill the line file must be whole: the title line, the
entries it had, then the entries of each round that went through, complete
and in order, and at most a part of the add under way at the kill as a line
of its own behind them (the next add starts on a new line); and beside it at
most one temporary file, named after the line file. One more add by a fresh
host leaves none.

    crash.py HOST MODULE OBSERVER WORK [ROUNDS]"""

import os
import random

import desktop_host as dh
import host_output as ho

LINE_FILE = "Merkzeilenbank1.txt"
ADDS = 200
# What a round's host prints once it made the add after which it is killed,
# and how long after that the kill may come: a few adds.
ADDED = "added_the_kth"
KILL_WITHIN = "50ms"


def base_content():
    lines = [b"Bestand %06d: Messwert aus dem Archiv der Anlage, unveraendert" % i for i in range(80000)]
    return dh.TITLE + b"".join(line + b"\r\n" for line in lines)


def round_id(round_number):
    return "R%03d_" % round_number


def entry(round_number, k):
    return dh.entry_text(round_id(round_number), k).encode()


def rearm_step(k):
    return str(2 * k + 3)


def adding_scenario(round_number, count, inputs=None, reported=None):
    """A host that adds COUNT entries; with REPORTED, it prints ADDED once
    its REPORTED-th add is done."""
    adds = dh.adding_lines(round_id(round_number), count)
    if reported:
        adds[2 * reported:2 * reported] = ["echo " + ADDED]
    return dh.started_instance(1, inputs) + adds


def killing_lines(host_id, scenario):
    """The killing host's lines for a round: its host started, killed soon
    after it told that it reached its kill point, and joined."""
    return [
        'spawn %s %s' % (host_id, dh.scenario_text(dh.windows_path(scenario))),
        'await %s %s within 2m' % (host_id, ADDED),
        'kill %s at random within %s' % (host_id, KILL_WITHIN),
        'join %s within 2m' % host_id,
    ]


def kill_points(count, adds):
    """For each round the add after which its host is killed, in the first half of its adds, so that
    many adds are left when the kill comes; the seed is printed to run the same rounds again."""
    seed = random.randrange(1 << 32)
    print("kill points from seed %d" % seed)
    chosen = random.Random(seed)
    return [chosen.randint(1, adds // 2) for _ in range(count)]


def round_entries(child, round_number, adds=ADDS):
    """What the killed host's output tells of its ADDS adds: those known to
    have gone through, those known to have failed, and the one add that may
    have been under way at the kill."""
    rows, errors = ho.rows_and_errors(child, "I")
    done, failed = [], []
    k = 1
    # An add's outcome is known once the step after it printed its row.
    while k <= adds and rearm_step(k) in rows:
        (failed if dh.add_step(k) in errors else done).append(entry(round_number, k))
        k += 1
    open_add = entry(round_number, k) if k <= adds else None
    return done, failed, open_add


def check_round(lines, round_number, done, failed, open_add):
    """The lines of one round in the file, checked against what its host
    reported; returns the lines after them."""
    expected = set(done) | {open_add}
    mine = []
    while lines and lines[0].startswith(b"R%03d_" % round_number):
        mine.append(lines.pop(0))
    if mine and open_add and mine[-1] != open_add and open_add.startswith(mine[-1]):
        mine.pop()  # a part of the add under way, cut short by the kill
    elif lines and open_add and lines[0] and open_add.startswith(lines[0]) and lines[0] != open_add:
        lines.pop(0)  # the same, too short to show its round
    for line in mine:
        if line not in expected:
            raise dh.Failure("round %d: %r is in the file, but its add failed or never ran" % (round_number, line))
    if mine != sorted(set(mine)):
        raise dh.Failure("round %d: the entries are repeated or out of order" % round_number)
    missing = [e for e in done if e not in mine]
    if missing:
        raise dh.Failure("round %d: %r went through but is not in the file" % (round_number, missing[0]))
    return lines


def others(files):
    return sorted(name for name in files if name != LINE_FILE)


def check(args):
    host, module, observer, work = args[:4]
    rounds = int(args[4]) if len(args) > 4 else 30
    folder = dh.HostFolder(work, host, [module, observer])
    base = base_content()
    with open(folder.data(LINE_FILE), "wb") as f:
        f.write(base)
    parent = []
    for r, k in enumerate(kill_points(rounds, ADDS), 1):
        child = folder.write_scenario("round_%03d" % r, adding_scenario(r, ADDS, reported=k))
        parent += killing_lines("C%d" % r, child) + ['list Data']
    final = folder.write_scenario("final", adding_scenario(0, 1))
    parent += ['spawn F %s' % dh.scenario_text(dh.windows_path(final)), 'join F within 2m', 'list Data']
    records = folder.run([folder.write_scenario("crash", parent)], timeout=60 + 10 * rounds)["crash"]
    if ho.problems(records):
        raise dh.Failure("the killing host: %s" % ho.problems(records)[0])

    with open(folder.data(LINE_FILE), "rb") as f:
        content = f.read()
    if not content.startswith(base):
        raise dh.Failure("the entries the file had before are not all there any more")
    lines = dh.entry_lines(folder.data(LINE_FILE))[len(base.split(b"\r\n")) - 2:]
    listings = [listing.entries for listing in ho.listings(ho.info_lines(records), "{HOST}\\Data")]
    faults = []
    killed = left = landed = 0
    for r in range(1, rounds + 1):
        ending, child = ho.child_records(records, "C%d" % r)
        killed += ending == "killed"
        before = len(lines)
        lines = check_round(lines, r, *round_entries(child, r))
        landed += before - len(lines)
        extra = others(listings[r - 1])
        left += bool(extra)
        if len(extra) > 1 or any(LINE_FILE[:-4].lower() not in name.lower() for name in extra):
            faults.append("after round %d Data holds %s beside the line file" % (r, extra))
    ending, child = ho.child_records(records, "F")
    if ending != "exit status 0" or ho.problems(child):
        raise dh.Failure("the last add: %s %s" % (ending, ho.problems(child)[:1]))
    if lines != [entry(0, 1)]:
        raise dh.Failure("after the rounds the file holds %r, not just the last add" % lines[:3])
    print("%d rounds, %d of them killed while adding, %d entries added in all; %d rounds left files beside the "
          "line file" % (rounds, killed, landed, left))
    if killed < rounds // 2:
        faults.append("only %d of %d hosts were killed before they were done" % (killed, rounds))
    if others(listings[-1]):
        faults.append("after one more add Data still holds %s" % others(listings[-1]))
    if faults:
        raise dh.Failure("%d faults, the first: %s" % (len(faults), faults[0]))


if __name__ == "__main__":
    dh.main(check)
