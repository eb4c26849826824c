"""The temporary file's name (~NAME.tmp beside the line file) is the
module's alone. Found there before a change: a symbolic link to another file
of the user, a hard link to one, a dangling link, a FIFO, a folder or a
read-only file. Each change (an add; a reset and the first step's create in
some cases) must fail at once with the create message naming the temporary
file, leave the other file, the thing at the name and the line file as they
were, show the old count, and go through in the next step once the test has
cleared the name. A plain leftover of a killed writer, also a hidden and
system one, is taken over by the next add without error and leaves nothing.

Every case runs in a host of its own, all at once. Gates hold each case's
host until the test has put the thing at the name (after the start-up, so
that the change itself meets it; before the run for the first step's
create), and after the failure until the test has looked at the files and
cleared the name.

    links.py HOST MODULE OBSERVER WORK"""

import os
import re
import shutil
import stat

import desktop_host as dh
import host_output as ho

CREATE = re.compile(rb'^Datei "(.+)" kann nicht erstellt werden\. .+$')
ENTRIES = [b"Eintrag 1", b"Eintrag 2"]
NEW_ENTRY = b"Eintrag 3"
OTHER_BYTES = b"Another file of the user\r\nthat nothing may touch\r\n"
# Hidden and system, as Wine keeps a file's DOS attributes.
DOS_ATTRIBUTES = "user.DOSATTRIB"
HIDDEN_SYSTEM = b"0x6"


def line_file_bytes(entries):
    return dh.TITLE + b"".join(e + b"\r\n" for e in entries)


class Case:
    """One thing at the temporary file's name and one change that meets it."""

    def __init__(self, name, blocker, change):
        self.name, self.blocker, self.change = name, blocker, change

    def line_file(self, folder):
        return folder.data(self.name + ".txt")

    def temporary(self, folder):
        return folder.data("~%s.txt.tmp" % self.name)

    def other_file(self, folder):
        return os.path.join(folder.root, "other", self.name + ".txt")

    def prepare(self, folder):
        """The line file and the user's other file."""
        if self.change != "create":
            with open(self.line_file(folder), "wb") as f:
                f.write(line_file_bytes(ENTRIES))
        other = self.other_file(folder)
        os.makedirs(os.path.dirname(other), exist_ok=True)
        with open(other, "wb") as f:
            f.write(OTHER_BYTES)

    def place(self, folder):
        """The thing at the temporary file's name."""
        other = self.other_file(folder)
        temporary = self.temporary(folder)
        if self.blocker == "symlink":
            os.symlink(other, temporary)
        elif self.blocker == "hardlink":
            os.link(other, temporary)
        elif self.blocker == "dangling":
            os.symlink(other + ".gone", temporary)
        elif self.blocker == "fifo":
            os.mkfifo(temporary)
        elif self.blocker == "folder":
            os.mkdir(temporary)
            with open(os.path.join(temporary, "inside.txt"), "wb") as f:
                f.write(OTHER_BYTES)
        elif self.blocker in ("read_only", "leftover", "hidden_leftover"):
            with open(temporary, "wb") as f:
                f.write(b"half of a line file, left by a killed wri")
            if self.blocker == "read_only":
                os.chmod(temporary, 0o444)
            if self.blocker == "hidden_leftover":
                os.setxattr(temporary, DOS_ATTRIBUTES, HIDDEN_SYSTEM)
        self.facts = self.blocker_facts(folder)

    def blocker_facts(self, folder):
        """What the thing at the name is, to see that nothing changed it."""
        temporary = self.temporary(folder)
        facts = os.lstat(temporary)
        kind = stat.S_IFMT(facts.st_mode)
        seen = {"kind": kind, "mode": facts.st_mode, "inode": facts.st_ino, "links": facts.st_nlink}
        if stat.S_ISLNK(kind):
            seen["target"] = os.readlink(temporary)
            seen["target exists"] = os.path.exists(temporary)
        elif stat.S_ISDIR(kind):
            seen["inside"] = {n: read(os.path.join(temporary, n)) for n in os.listdir(temporary)}
        elif stat.S_ISREG(kind):
            seen["bytes"] = read(temporary)
        return seen

    def scenario(self, folder):
        path = dh.scenario_text("{HOST}\\Data\\%s.txt" % self.name)
        lines = dh.started_instance(1, {"$PfadDatei": path})  # step 3 is the first step's create
        if self.change == "add":
            lines += folder.gate(self.name + "_place") + ['in $E1="%s" |Add/Sub=0' % NEW_ENTRY.decode(), 'step']
        elif self.change == "reset":
            lines += folder.gate(self.name + "_place") + ['in /RST=0', 'step']
        if self.refused():
            lines += folder.gate(self.name + "_look")
        # The retry, then one step more.
        return lines + (['step', 'in |Add/Sub=5', 'step'] if self.change == "add" else ['step', 'step'])

    def failing_step(self):
        return 3 if self.change == "create" else 4

    def kept_line_file(self):
        return None if self.change == "create" else line_file_bytes(ENTRIES)

    def final_line_file(self):
        if self.change == "add":
            return line_file_bytes(ENTRIES + [NEW_ENTRY])
        return dh.TITLE

    def old_count(self):
        return 0 if self.change == "create" else len(ENTRIES)

    def new_count(self):
        return {"add": len(ENTRIES) + 1, "reset": 0, "create": 0}[self.change]

    def refused(self):
        return self.blocker not in ("leftover", "hidden_leftover")

    def helper(self, folder):
        self.looked = []
        return meet_and_clear(folder, self, self.looked)


CASES = [Case(b + "_" + c, b, c) for b, c in [
    ("symlink", "add"), ("hardlink", "add"), ("dangling", "add"), ("fifo", "add"), ("folder", "add"),
    ("read_only", "add"),
    ("symlink", "reset"), ("hardlink", "reset"),
    ("symlink", "create"), ("dangling", "create"),
    ("leftover", "add"), ("hidden_leftover", "add"),
]]


def read(path):
    """A file's bytes; None when there is no file (or a folder) there."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except (FileNotFoundError, IsADirectoryError):
        return None


def meet_and_clear(folder, case, faults):
    """A helper for the run: puts the thing at the name (before the run for
    the first step's create, else at the case's first gate); at its second
    gate, after the failure, the other file, the thing at the name and the
    line file must be as they were; then the name is cleared for the retry."""
    def work(stop):
        if case.change != "create":
            if not folder.gate_reached(case.name + "_place", stop):
                return
            case.place(folder)
            folder.open_gate(case.name + "_place")
        if not case.refused() or not folder.gate_reached(case.name + "_look", stop):
            return
        try:
            look(folder, case, faults)
        finally:
            clear_name(case.temporary(folder))
            folder.open_gate(case.name + "_look")
    return work


def look(folder, case, faults):
    if read(case.other_file(folder)) != OTHER_BYTES:
        faults.append("the other file was changed: " + shown(read(case.other_file(folder))))
    if not os.path.lexists(case.temporary(folder)):
        faults.append("the %s at the name is gone" % case.blocker)
    else:
        now = case.blocker_facts(folder)
        changed = ["%s %r, now %r" % (k, case.facts[k], now.get(k)) for k in case.facts if now.get(k) != case.facts[k]]
        if changed:
            faults.append("the %s at the name was changed: %s" % (case.blocker, ", ".join(changed)))
    if read(case.line_file(folder)) != case.kept_line_file():
        faults.append("the failed change changed the line file: " + shown(read(case.line_file(folder))))


def shown(content):
    return "gone" if content is None else "holds %r" % content


def clear_name(temporary):
    if os.path.isdir(temporary) and not os.path.islink(temporary):
        shutil.rmtree(temporary)
    elif os.path.lexists(temporary):
        os.unlink(temporary)


def judge_output(folder, case, records):
    """Faults in what the case's host reported."""
    faults, counts, errors = dh.case_steps(records, case.name)
    if faults:
        return faults
    failing = str(case.failing_step())
    retry = str(case.failing_step() + 1)
    if not case.refused():
        faults = ["step %s: %s" % (s, e[0]) for s, e in sorted(errors.items())]
        if counts.get(failing) != str(case.new_count()):
            faults.append("istZeilen %s after the %s, not %d" % (counts.get(failing), case.change, case.new_count()))
        return faults
    expected_path = ho.unescape("{HOST}\\Data\\~%s.txt.tmp" % case.name).lower()
    message = ho.unescape(errors[failing][0]) if failing in errors else None
    match = CREATE.match(message) if message else None
    if not message:
        faults.append("the %s in step %s reported no error" % (case.change, failing))
    elif not match:
        faults.append("step %s: not the create message: %r" % (failing, message))
    elif match.group(1).lower() != expected_path:
        faults.append("step %s: the message names %r, not the temporary file" % (failing, match.group(1)))
    others = {s: e for s, e in errors.items() if s != failing}
    if others:
        step = min(others, key=int)
        faults.append("the retry or a later step failed: step %s: %s" % (step, others[step][0]))
    if counts.get(failing) != str(case.old_count()):
        faults.append("istZeilen %s after the failed %s, not the %d entries the file holds" %
                      (counts.get(failing), case.change, case.old_count()))
    if retry not in errors and counts.get(retry) != str(case.new_count()):
        faults.append("istZeilen %s after the retry, not %d" % (counts.get(retry), case.new_count()))
    return faults


def judge_files(folder, case):
    faults = []
    if read(case.other_file(folder)) != OTHER_BYTES:
        faults.append("in the end the other file: " + shown(read(case.other_file(folder))))
    line_file = case.line_file(folder)
    if os.path.islink(line_file):
        faults.append("the line file is a link to %s" % os.readlink(line_file))
    elif read(line_file) != case.final_line_file():
        faults.append("the line file: " + shown(read(line_file)))
    if os.path.lexists(case.temporary(folder)):
        faults.append("a temporary file is left")
    copies = sorted(n for n in os.listdir(folder.data()) if n.startswith(case.name + "_bak_"))
    wanted = 1 if case.change == "reset" else 0
    if len(copies) != wanted:
        faults.append("%d archive copies, not %d: %s" % (len(copies), wanted, copies))
    elif copies and dh.entry_lines(folder.data(copies[0])) != ENTRIES:
        faults.append("the archive copy does not hold the entries")
    if case.blocker == "hidden_leftover" and os.path.exists(line_file):
        attributes = os.getxattr(line_file, DOS_ATTRIBUTES) if DOS_ATTRIBUTES in os.listxattr(line_file) else b"0"
        if int(attributes, 16) & 0x6:
            faults.append("the line file took the leftover's attributes %s" % attributes.decode())
    return faults


def check(args):
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(work, host, [module, observer])
    for case in CASES:
        case.prepare(folder)
        if case.change == "create":
            case.place(folder)
    records = dh.run_cases_at_once(folder, CASES, "links")
    dh.report_cases(CASES, lambda case: case.looked + judge_output(folder, case, records) + judge_files(folder, case))


if __name__ == "__main__":
    dh.main(check)
