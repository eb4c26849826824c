"""Runs the reference host under Wine for the desktop tests and reads what it
printed: a fresh host folder, scenarios written by the test, the CSV output
of the host and of the hosts it spawned, and the files left in Data."""

import csv
import os
import re
import shutil
import subprocess
import sys

TITLE = b"[Titelzeile]:\r\n"


class Failure(Exception):
    """An invariant that does not hold, or a run that did not end."""


def windows_path(path):
    # Wine's drive Z: is the root of the file system.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def scenario_text(text):
    """A text as a quoted scenario word: every byte outside printable ASCII
    and every quote and backslash escaped."""
    out = []
    for byte in text.encode("cp1252"):
        if 0x20 <= byte < 0x7F and byte not in (0x22, 0x5C):
            out.append(chr(byte))
        else:
            out.append("\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def unescape(shown):
    """The bytes of a shown text: \\xNN is the byte with that value."""
    return re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]), shown.encode("latin-1"))


class HostFolder:
    """A host folder of its own in the build tree: the host, the modules and
    an empty Data folder."""

    def __init__(self, root, host, modules):
        self.root = os.path.abspath(root)
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(os.path.join(self.root, "Data"))
        os.makedirs(os.path.join(self.root, "scenarios"))
        os.makedirs(os.path.join(self.root, "out"))
        for path in [host] + modules:
            shutil.copy(path, self.root)
        self.host = os.path.join(self.root, os.path.basename(host))

    def data(self, name=""):
        return os.path.join(self.root, "Data", name)

    def write_scenario(self, name, lines):
        path = os.path.join(self.root, "scenarios", name + ".scn")
        with open(path, "w", encoding="latin-1", newline="\r\n") as out:
            out.write("\n".join(lines) + "\n")
        return path

    def run(self, scenarios, timeout, reset_work=False):
        """Runs the scenarios in one Wine process and returns each one's
        records by scenario name; a host that does not end in time is killed
        and fails the test."""
        out = os.path.join(self.root, "out")
        command = ["wine", self.host, "--csv", "--out", windows_path(out)]
        if reset_work:
            command.append("--reset-work")
        command += [windows_path(s) for s in scenarios]
        process = subprocess.Popen(command, cwd=self.root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            printed, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise Failure("the reference host did not end within %d s" % timeout)
        if printed.strip():
            sys.stdout.write(printed.decode("latin-1"))
        results = {}
        for scenario in scenarios:
            name = os.path.splitext(os.path.basename(scenario))[0]
            path = os.path.join(out, name + ".out")
            if not os.path.exists(path):
                raise Failure("no output of %s (host status %d)" % (name, process.returncode))
            with open(path, encoding="latin-1", newline="") as shown:
                results[name] = list(csv.DictReader(shown))
        return results


def child_records(records, host_id):
    """The records a spawned host printed, as its join showed them, and the
    line that told how it ended."""
    prefix = host_id + "| "
    lines = []
    ending = None
    for record in records:
        if record["kind"] != "info":
            continue
        text = record["text"]
        if text.startswith(prefix):
            lines.append(text[len(prefix):])
        elif text.startswith(host_id + ": "):
            ending = text[len(host_id) + 2:]
    if ending is None:
        raise Failure("host %s was never joined" % host_id)
    # The first line is the CSV header.
    return ending, list(csv.DictReader(lines))


def problems(records, allowed=("error",)):
    """Notices other than the allowed kinds: breaches, exceptions, host and
    scenario errors."""
    notices = ("error", "exception", "contract", "host", "scenario")
    return [r for r in records if r["kind"] in notices and r["kind"] not in allowed]


def rows_and_errors(records, instance):
    """The step numbers with a row, and the module's error texts by step."""
    rows = set()
    errors = {}
    for record in records:
        if record["instance"] != instance:
            continue
        if record["kind"] == "row":
            rows.add(record["step"])
        elif record["kind"] == "error":
            errors.setdefault(record["step"], []).append(record["text"])
    return rows, errors


def listing(records, folder="{HOST}\\Data"):
    """Every listing of the folder, in order: a dict of name to size."""
    found = []
    current = None
    for record in records:
        if record["kind"] != "info":
            current = None
            continue
        text = record["text"]
        if text.startswith(folder + ": ") and text.endswith(" entries"):
            current = {}
            found.append(current)
        elif current is not None and text.startswith("  "):
            match = re.match(r"  (.*?)  (\d+) bytes?", text)
            if match:
                current[match.group(1)] = int(match.group(2))
        else:
            current = None
    return found


def entry_lines(path):
    """The entries below the title line of a line file; fails when the file
    is not a title line and complete CR LF lines."""
    with open(path, "rb") as f:
        content = f.read()
    if not content.startswith(TITLE):
        raise Failure("%s does not start with the title line" % path)
    if not content.endswith(b"\r\n"):
        raise Failure("%s ends in a cut line: %r" % (path, content[-40:]))
    return content[len(TITLE):].split(b"\r\n")[:-1]


def main(check):
    """Runs a test's check with its arguments; a Failure ends it with status 1."""
    try:
        check(sys.argv[1:])
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
    print("passed")


def started_instance(number):
    """The scenario lines that load the module and start instance I with the
    given number, ready for adds after its start-up delay."""
    return [
        'clock set 2025-03-14 09:26:53',
        'load',
        'instance I %d' % number,
        'in $WtDtZtPos="0000" |Add/Sub=5 /RST=5 maxZeilen=0 U/D=0 |CLK=0',
        'simstart',
        'step 3',
    ]
