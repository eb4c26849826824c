"""A leftover temporary file beside the line file that the system lets the
module mark for removal but never removes: an immutable file (chattr +i,
which needs root), as a file system or a filter driver on Windows may do.
The add must end within the step's wait bound with the create message
naming the leftover, so that a person sees what to remove; once it is
gone, the next step's add goes through.

    stuck_leftover.py HOST MODULE OBSERVER WORK"""

import os
import subprocess

import desktop_host as dh

LEFTOVER = "~Merkzeilenbank1.txt.tmp"
# Far above the wait bound of half a second: only a step that does not end
# when its bound is spent is a fault here, not a slow machine.
LONGEST_STEP = 10.0


def immutable(path, on):
    return subprocess.run(["chattr", "+i" if on else "-i", path], capture_output=True).returncode == 0


def check(args):
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(work, host, [module, observer])
    leftover = folder.data(LEFTOVER)
    probe = folder.data("probe")
    open(probe, "wb").close()
    if not immutable(probe, True):
        print("skipped: this machine cannot make a file immutable (root is needed)")
        return
    immutable(probe, False)
    os.remove(probe)
    lines = dh.started_instance(1) + folder.gate("placed") + ['in $E1="eins" |Add/Sub=0', 'step'] + folder.gate(
        "removed") + ['step']

    def place_then_remove(stop):
        if not folder.gate_reached("placed", stop):
            return
        with open(leftover, "wb") as stuck:
            stuck.write(b"left by a writer that died")
        immutable(leftover, True)
        folder.open_gate("placed")
        if folder.gate_reached("removed", stop):
            immutable(leftover, False)
            os.remove(leftover)
            folder.open_gate("removed")

    try:
        records = folder.run([folder.write_scenario("stuck", lines)], timeout=120, during=[place_then_remove],
                             call_times=True)["stuck"]
    finally:
        if os.path.exists(leftover):
            immutable(leftover, False)
    rows, errors = dh.rows_and_errors(records, "I")
    times = dh.call_times(records, "I")
    faults = []
    message = dh.unescape(errors.get("4", ["(no error)"])[0])
    expected = b'Datei "{HOST}\\Data\\' + LEFTOVER.encode() + b'" kann nicht erstellt werden. '
    if not message.startswith(expected):
        faults.append("the add: %r, not the create message of the leftover" % message)
    began, ended = times["4"]
    print("the add failed after %.0f ms: %s" % ((ended - began) * 1000, message.decode("cp1252")))
    if ended - began > LONGEST_STEP:
        faults.append("the add's step took %.1f s" % (ended - began))
    if "5" in errors or "5" not in rows:
        faults.append("the step after the leftover was gone did not go through: %s" % errors.get("5"))
    elif dh.entry_lines(folder.data("Merkzeilenbank1.txt")) != [b"eins"]:
        faults.append("the line file holds %s" % dh.entry_lines(folder.data("Merkzeilenbank1.txt")))
    if sorted(os.listdir(folder.data())) != ["Merkzeilenbank1.txt"]:
        faults.append("Data holds %s" % sorted(os.listdir(folder.data())))
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
