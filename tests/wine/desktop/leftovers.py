"""A leftover ~NAME.tmp of a killed writer never needs a person: at the root
of a drive (a drive letter of the prefix), at the root of a share (a share
of the prefix that a drive letter maps too, so that the system names its
files by that drive's root), in a folder of more than 300 characters (past
which Wine gives no final path) and, for comparison, in Data. In each place
a plain leftover put there after the start-up is taken over by the next add
without an error; a live temporary file of another writer (held open,
shared with no one) is not: the add fails with the open message, the file
stays as it was, and once its holder has let go, the retry in the next step
takes it over. Nothing is left beside the line file.

Every case runs in a host of its own, all at once; gates hold each host
until the test has put the file at the name, and, for a live one, until the
test has looked at it after the failure.

    leftovers.py HOST MODULE OBSERVER WORK"""

import os
import re

import desktop_host as dh
import host_output as ho

OPEN = re.compile(rb'^Datei (.+) kann nicht ge\xf6ffnet werden\. .+$')
ENTRY = b"Eintrag 1"
LEFTOVER_BYTES = b"half of a line file, left by a killed wri"
SHARE = "mzb_leftovers"


def prefix_devices():
    return os.path.join(os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine")), "dosdevices")


class Places:
    """The folders the cases use, and the drive letters and the share that
    the test adds to the prefix for them (taken away again at the end)."""

    def __init__(self, folder):
        self.links = []
        devices = prefix_devices()
        taken = set(n.lower() for n in os.listdir(devices))
        free = [c for c in "mnopqrstuvwxy" if c + ":" not in taken]
        if len(free) < 2:
            raise dh.Failure("no two free drive letters in %s" % devices)
        self.drive_folder = os.path.join(folder.root, "drive_root")
        self.share_folder = os.path.join(folder.root, "share_root")
        for path in (self.drive_folder, self.share_folder):
            os.makedirs(path)
        self.drive = free[0].upper() + ":"
        self.share_drive = free[1].upper() + ":"
        self._link(self.drive_folder, os.path.join(devices, free[0] + ":"))
        self._link(self.share_folder, os.path.join(devices, free[1] + ":"))
        os.makedirs(os.path.join(devices, "unc", "server"), exist_ok=True)
        self._link(self.share_folder, os.path.join(devices, "unc", "server", SHARE))
        long_folder = folder.data("")
        while len(dh.windows_path(long_folder)) < 300:
            long_folder = os.path.join(long_folder, "f" * 60)
        self.long_folder = long_folder
        os.makedirs(long_folder)

    def _link(self, target, name):
        if os.path.lexists(name):
            os.unlink(name)
        os.symlink(target, name)
        self.links.append(name)

    def remove(self):
        for name in self.links:
            if os.path.islink(name):
                os.unlink(name)


class Case:
    """One place, and a plain leftover or a live temporary file there."""

    def __init__(self, where, kind):
        self.where, self.kind = where, kind
        self.name = where + "_" + kind

    def locate(self, folder, places):
        """The line file's folder on this machine and as the host names it."""
        file_name = self.name + ".txt"
        if self.where == "data":
            self.folder, shown = folder.data(""), "{HOST}\\Data\\"
        elif self.where == "drive_root":
            self.folder, shown = places.drive_folder, places.drive + "\\"
        elif self.where == "share_root":
            self.folder, shown = places.share_folder, "\\\\server\\%s\\" % SHARE
        else:
            self.folder, shown = places.long_folder, dh.windows_path(places.long_folder) + "\\"
        self.line_file = os.path.join(self.folder, file_name)
        self.temporary = os.path.join(self.folder, "~" + file_name + ".tmp")
        self.shown_line_file = shown + file_name
        self.shown_temporary = shown + "~" + file_name + ".tmp"

        # The host shows its own folder as {HOST}.
        self.shown_in_output = self.shown_line_file.replace(dh.windows_path(folder.root), "{HOST}")

    def scenario(self, folder):
        lines = dh.started_instance(1, {"$PfadDatei": dh.scenario_text(self.shown_line_file)})
        lines += folder.gate(self.name + "_place")
        if self.kind == "live":
            lines += ["hold %s rw none" % dh.scenario_text(self.shown_temporary)]
        lines += ['in $E1="%s" |Add/Sub=0' % ENTRY.decode(), "step"]  # step 4: the add
        if self.kind == "live":
            lines += folder.gate(self.name + "_look") + ["release %s" % dh.scenario_text(self.shown_temporary)]
        # The retry while the trigger stays low, then one step more.
        return lines + ["step", "in |Add/Sub=5", "step"]

    def helper(self, folder):
        self.looked = []
        return place_and_look(folder, self, self.looked)


CASES = [Case(where, kind) for where in ("data", "drive_root", "share_root", "long_folder")
         for kind in ("leftover", "live")]


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def place_and_look(folder, case, faults):
    """A helper for the run: puts the leftover at the name; for a live one,
    after the failed add, sees that it is there as it was."""
    def work(stop):
        if not folder.gate_reached(case.name + "_place", stop):
            return
        with open(case.temporary, "wb") as f:
            f.write(LEFTOVER_BYTES)
        folder.open_gate(case.name + "_place")
        if case.kind != "live" or not folder.gate_reached(case.name + "_look", stop):
            return
        if read(case.temporary) != LEFTOVER_BYTES:
            faults.append("the live temporary file was touched: %r" % read(case.temporary))
        folder.open_gate(case.name + "_look")
    return work


def judge_output(case, records):
    faults, counts, errors = dh.case_steps(records, case.name)
    if faults:
        return faults
    if case.kind == "leftover":
        faults = ["step %s: %s" % (s, e[0]) for s, e in sorted(errors.items())]
        if counts.get("4") != "1":
            faults.append("istZeilen %s after the add, not 1" % counts.get("4"))
        return faults
    message = ho.unescape(errors["4"][0]) if "4" in errors else None
    match = OPEN.match(message) if message else None
    if not match:
        faults.append("the add beside a live temporary file: %r, not the open message" % message)
    elif match.group(1).lower() != case.shown_in_output.encode("latin-1").lower():
        faults.append("the open message names %r, not the line file" % match.group(1))
    others = {s: e for s, e in errors.items() if s != "4"}
    if others:
        step = min(others, key=int)
        faults.append("the retry or a later step failed: step %s: %s" % (step, others[step][0]))
    if counts.get("4") != "0" or counts.get("5") != "1":
        faults.append("istZeilen %s after the failed add and %s after the retry, not 0 and 1" %
                      (counts.get("4"), counts.get("5")))
    return faults


def judge_files(case):
    faults = []
    if read(case.line_file) != dh.TITLE + ENTRY + b"\r\n":
        faults.append("the line file holds %r" % read(case.line_file))
    beside = sorted(n for n in os.listdir(case.folder) if n.startswith(("~" + case.name, case.name))
                    and n != case.name + ".txt")
    if beside:
        faults.append("left beside the line file: %s" % beside)
    return faults


def check(args):
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(work, host, [module, observer])
    places = Places(folder)
    try:
        for case in CASES:
            case.locate(folder, places)
        records = dh.run_cases_at_once(folder, CASES, "leftovers")
    finally:
        places.remove()
    dh.report_cases(CASES, lambda case: case.looked + judge_output(case, records) + judge_files(case))

if __name__ == "__main__":
    dh.main(check)
