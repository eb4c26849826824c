"""Runs the reference host under Wine for the desktop tests and reads what it
printed: a fresh host folder, scenarios written by the test, the CSV output
of the host and of the hosts it spawned, and the files left in Data."""

import csv
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import traceback

TITLE = b"[Titelzeile]:\r\n"
MODULE = "Merkzeilenbank_t.dll"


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
    """A host folder of its own in the build tree: the host, the modules (the
    component first) and an empty Data folder. With WINDOWS_ROOT, the host sees the folder under
    that Windows path (a prefix's drive C:) instead of through drive Z:;
    ENVIRONMENT replaces variables for its Wine processes (another prefix)."""

    def __init__(self, root, host, modules, windows_root=None, environment=None):
        self.windows_root = windows_root
        self.environment = dict(os.environ, **(environment or {}))
        self.root = os.path.abspath(root)
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(os.path.join(self.root, "Data"))
        os.makedirs(os.path.join(self.root, "scenarios"))
        os.makedirs(os.path.join(self.root, "out"))
        # The first module is the component, under the name the host loads
        # by default, whichever build of it is tested.
        shutil.copy(modules[0], os.path.join(self.root, MODULE))
        for path in [host] + modules[1:]:
            shutil.copy(path, self.root)
        self.host = os.path.join(self.root, os.path.basename(host))

    def data(self, name=""):
        return os.path.join(self.root, "Data", name)

    def windows(self, path):
        """A path of this machine as the host sees it."""
        if not self.windows_root:
            return windows_path(path)
        inside = os.path.relpath(os.path.abspath(path), self.root)
        if inside.startswith(".."):
            raise Failure("%s lies outside the host folder, which is all the host can reach" % path)
        return self.windows_root + ("" if inside == "." else "\\" + inside.replace("/", "\\"))

    def write_scenario(self, name, lines):
        path = os.path.join(self.root, "scenarios", name + ".scn")
        with open(path, "w", encoding="latin-1", newline="\r\n") as out:
            out.write("\n".join(lines) + "\n")
        return path

    def run(self, scenarios, timeout, reset_work=False, during=(), call_times=False):
        """Runs the scenarios in one Wine process and returns each one's
        records by scenario name; a host that does not end in time is killed
        and fails the test. Each function in DURING runs in a thread of its
        own while the host runs (to open gates, to watch the folder) and is
        given an event that is set when the host has ended; a Failure it
        raises ends the host and fails the run. With CALL_TIMES, rows tell
        when their calls began and ended (see call_times)."""
        out = os.path.join(self.root, "out")
        command = ["wine", self.host, "--csv", "--out", self.windows(out)]
        if reset_work:
            command.append("--reset-work")
        if call_times:
            command.append("--call-times")
        command += [self.windows(s) for s in scenarios]
        printed, status = self._wine(command, timeout, during)
        if printed.strip():
            sys.stdout.write(printed.decode("latin-1"))
        results = {}
        for scenario in scenarios:
            name = os.path.splitext(os.path.basename(scenario))[0]
            path = os.path.join(out, name + ".out")
            if not os.path.exists(path):
                raise Failure("no output of %s (host status %d)" % (name, status))
            with open(path, encoding="latin-1", newline="") as shown:
                results[name] = list(csv.DictReader(shown))
        return results

    def wine_program(self, command, timeout):
        """Runs a Windows program and returns what it printed."""
        printed, status = self._wine(["wine"] + command, timeout, ())
        if status != 0:
            raise Failure("%s ended with status %d: %s" % (command[0], status, printed.decode("latin-1")))
        return printed.decode("latin-1")

    def _wine(self, command, timeout, during):
        # What it prints goes to a file, not a pipe: Wine's services, started
        # by the first program of a prefix, inherit the pipe and keep it open
        # until the last program of the prefix has ended. A session of its
        # own, so that the hosts a host spawns end with it.
        with open(os.path.join(self.root, "printed.txt"), "w+b") as printed:
            process = subprocess.Popen(command, cwd=self.root, stdout=printed, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, start_new_session=True, env=self.environment)

            def end_hosts():
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass

            helpers = [Helper(work, on_failure=end_hosts) for work in during]
            try:
                status = process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                end_hosts()
                process.wait()
                raise Failure("%s did not end within %d s" % (os.path.basename(command[1]), timeout))
            finally:
                for helper in helpers:
                    helper.stop()
            for helper in helpers:
                helper.raise_failure()
            printed.seek(0)
            return printed.read(), status

    def gate(self, name):
        """Scenario lines that wait until the test opens the gate NAME (see
        open_gate), once per host folder: they spawn a host that marks that it waits and then
        sleeps, and join it; the test kills it. So a scenario waits for the
        test without a guess at how long the test takes."""
        waiting = self.write_scenario("gate_" + name, [
            'write %s "waiting"' % scenario_text(self.windows(self._gate_flag(name))),
            'sleep 3m',
        ])
        return ['spawn G%s %s' % (name, scenario_text(self.windows(waiting))), 'join G%s within 4m' % name]

    def gate_reached(self, name, stop, timeout=120):
        """Waits until the gate's host waits; False when STOP was set first
        (the run ended)."""
        limit = time.monotonic() + timeout
        while not os.path.exists(self._gate_flag(name)):
            if stop.is_set():
                return False
            if time.monotonic() > limit:
                raise Failure("the gate %s was never reached" % name)
            time.sleep(0.005)
        return True

    def open_gate(self, name):
        """Kills the host of a gate that has been reached."""
        # Wine shows a process's Windows command line; the gate's scenario path is unique to it.
        scenario = self.windows(os.path.join(self.root, "scenarios", "gate_" + name + ".scn")).lower()
        limit = time.monotonic() + 30
        while time.monotonic() < limit:
            pids = [pid for pid, line in wine_command_lines() if scenario in line.lower()]
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            if pids:
                return
            time.sleep(0.005)
        raise Failure("the host of the gate %s was not found" % name)

    def open_gates_together(self, names):
        """A helper for run that lets the scenarios waiting at these gates go
        on at one moment, once all wait."""
        def work(stop):
            if all(self.gate_reached(name, stop) for name in names):
                for name in names:
                    self.open_gate(name)
        return work

    def _gate_flag(self, name):
        return os.path.join(self.root, "gate_%s.waiting" % name)


def wine_command_lines():
    """(pid, command line) of every process that may be a Wine process."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                line = f.read().replace(b"\0", b" ").decode("latin-1")
        except OSError:
            continue
        found.append((int(entry), line))
    return found


class Helper:
    """Runs a function in a thread beside the host; it gets an event that
    tells it the host has ended."""

    def __init__(self, work, on_failure):
        self.stopped = threading.Event()
        self.failure = None

        def run():
            try:
                work(self.stopped)
            except Failure as failure:
                self.failure = failure
            except Exception:  # a fault of the test itself must not pass unseen
                self.failure = Failure("the helper thread failed: " + traceback.format_exc())
            if self.failure:
                on_failure()

        self.thread = threading.Thread(target=run, daemon=True)
        self.thread.start()

    def stop(self):
        self.stopped.set()
        self.thread.join(30)

    def raise_failure(self):
        if self.failure:
            raise self.failure


class TemporaryFileWatch:
    """Lists folders again and again while the hosts run and keeps the most
    temporary files (~NAME.tmp) seen in them at one time."""

    def __init__(self, folders):
        self.folders = folders
        self.most = []
        self.looks = 0

    def __call__(self, stopped):
        while not stopped.is_set():
            seen = []
            for folder in self.folders:
                try:
                    seen += [os.path.join(folder, n) for n in os.listdir(folder) if is_temporary_name(n)]
                except FileNotFoundError:
                    pass
            self.looks += 1
            if len(seen) > len(self.most):
                self.most = seen
            time.sleep(0.001)


def is_temporary_name(name):
    return name.startswith("~") and name.lower().endswith(".tmp")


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


def call_times(records, instance):
    """When each step's call began and ended, by step number: seconds of the
    machine's monotonic clock, one for all host processes."""
    times = {}
    for record in records:
        if record["kind"] == "row" and record["instance"] == instance:
            began, ended = record["text"].split()
            times[record["step"]] = (int(began) / 1e6, int(ended) / 1e6)
    return times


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


# Set by --hold-alone: the module under test is a test build that takes no
# turns, as between machines on a share, where the hold alone keeps the
# writers apart. Its waiting need not be fair then: only what it loses or
# doubles is a fault, not a failed add.
HOLD_ALONE = False


def main(check):
    """Runs a test's check with its arguments (--hold-alone anywhere among
    them sets HOLD_ALONE); a Failure ends it with status 1."""
    global HOLD_ALONE
    args = sys.argv[1:]
    HOLD_ALONE = "--hold-alone" in args
    args = [a for a in args if a != "--hold-alone"]
    try:
        check(args)
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
    print("passed")


def started_instance(number, inputs=None):
    """The scenario lines that load the module and start instance I with the
    given number, ready for adds after its start-up delay. INPUTS, a dict of
    pin name to scenario value, replace default inputs or add to them."""
    values = {"$WtDtZtPos": '"0000"', "|Add/Sub": "5", "/RST": "5", "maxZeilen": "0", "U/D": "0", "|CLK": "0"}
    values.update(inputs or {})
    return [
        'clock set 2025-03-14 09:26:53',
        'load',
        'instance I %d' % number,
        'in ' + " ".join("%s=%s" % item for item in values.items()),
        'simstart',
        'step 3',
    ]


# Hosts that add entries as fast as the scenario lets them: an add, then a
# step that re-arms the trigger, per entry, after three steps of start-up.
def entry_text(host_id, k):
    return "%s%04d" % (host_id, k)


def add_step(k):
    return str(2 * k + 2)


def adding_lines(host_id, entries):
    lines = []
    for k in range(1, entries + 1):
        lines += ['in $E1="%s" |Add/Sub=0' % entry_text(host_id, k), 'step', 'in |Add/Sub=5', 'step']
    return lines


def add_outcomes(records, host_id, entries):
    """The entries of a spawned adding host whose add reported no error and
    those whose add reported one; fails on anything else amiss in its run."""
    ending, child = child_records(records, host_id)
    if ending != "exit status 0":
        raise Failure("host %s: %s" % (host_id, ending))
    if problems(child):
        raise Failure("host %s: %s" % (host_id, problems(child)[0]))
    rows, errors = rows_and_errors(child, "I")
    ok, failed = [], []
    for k in range(1, entries + 1):
        if add_step(k) not in rows:
            raise Failure("host %s: no row for the add of %s" % (host_id, entry_text(host_id, k)))
        (failed if add_step(k) in errors else ok).append(entry_text(host_id, k).encode())
    adds = {add_step(k) for k in range(1, entries + 1)}
    other = sorted(int(s) for s in errors if int(s) > 3 and s not in adds)
    if other:
        raise Failure("host %s: an error in a step without a file operation: step %d" % (host_id, other[0]))
    return ok, failed


# Adds of one other host that may begin after a waiting add and end before it
# gives up: one that asked first after all, because the waiting host was held
# up before it asked, and one more in the same race.
PASSES_IN_A_RACE = 2


def add_calls(records, host_id, entries):
    """The calls of a host's adds as (began, ended, failed), by step."""
    _, child = child_records(records, host_id)
    times = call_times(child, "I")
    _, errors = rows_and_errors(child, "I")
    steps = [add_step(k) for k in range(1, entries + 1)]
    return {step: times[step] + (step in errors,) for step in steps}


def covered(spans, began, ended):
    """How much of [began, ended] the spans cover together."""
    total, reached = 0.0, began
    for start, end in sorted(spans):
        start, end = max(start, reached), min(end, ended)
        if end > start:
            total += end - start
            reached = end
    return total


def judge_failed_adds(records, host_ids, entries):
    """Faults in the waiting of the spawned adding hosts' failed adds (run
    with call times); prints what each failed add waited for when that is no
    fault.

    An add waits its turn behind the hosts that asked before it, at most one
    operation of each, all within the step's bound. On a loaded machine (a
    second test run beside this one) those operations can take longer than
    the bound together, and the add fails: no fault of the waiting. It is a
    fault when another host made several adds that all began after the
    failed one and ended before it gave up (it was passed again and again),
    or when the other hosts' adds went on for less than half of its wait (it
    waited for nobody)."""
    calls = {i: add_calls(records, i, entries) for i in host_ids}
    if HOLD_ALONE:
        failed = sum(1 for own in calls.values() for _, _, f in own.values() if f)
        print("%d adds failed; without turns the waiting need not be fair" % failed)
        return []
    faults = []
    for host_id, own in sorted(calls.items()):
        for step, (began, ended, failed) in sorted(own.items(), key=lambda item: item[1][0]):
            if not failed:
                continue
            others = {i: [(b, e) for b, e, f in c.values() if not f] for i, c in calls.items() if i != host_id}
            passes = {i: sum(1 for b, e in spans if b > began and e < ended) for i, spans in others.items()}
            overlapping = [(b, e) for spans in others.values() for b, e in spans if e > began and b < ended]
            waited = ended - began
            share = covered(overlapping, began, ended) / waited if waited > 0 else 0.0
            what = "the add of host %s in step %s failed after %.0f ms" % (host_id, step, waited * 1000)
            passers = ["host %s %d times" % (i, n) for i, n in sorted(passes.items()) if n > PASSES_IN_A_RACE]
            if passers:
                faults.append("%s, passed by adds that began after it: %s" % (what, ", ".join(passers)))
            elif share < 0.5:
                faults.append("%s, while other hosts' adds went on for only %.0f%% of that time" % (what, share * 100))
            else:
                longest = max(e - b for b, e in overlapping)
                print("%s behind other hosts' adds of up to %.0f ms: a loaded machine, not unfair waiting"
                      % (what, longest * 1000))
    return faults


def account_adds(lines, outcomes):
    """Faults in the entries that hosts added: LINES are all entries in the
    order they were written (line file, or archive copies then the line
    file), OUTCOMES by host id what add_outcomes found. Every add without
    error stands exactly once, none with an error, each host's in its
    order, and nothing else."""
    faults = []
    position = {}
    repeated = []
    for at, line in enumerate(lines):
        if line in position:
            repeated.append(line)
        position.setdefault(line, at)
    if repeated:
        faults.append("%d entries stand more than once, the first %r" % (len(set(repeated)), repeated[0]))
    known = set()
    for host_id, (ok, failed) in sorted(outcomes.items()):
        known.update(ok + failed)
        missing = [e for e in ok if e not in position]
        left = [e for e in failed if e in position]
        print("host %s: %d adds without error, %d with an error; %d of the former missing, %d of the latter written"
              % (host_id, len(ok), len(failed), len(missing), len(left)))
        if missing:
            faults.append("%d adds of host %s reported no error but stand nowhere, the first %r" %
                          (len(missing), host_id, missing[0]))
        if left:
            faults.append("the add of %r reported an error but stands in a file" % left[0])
        order = [position[e] for e in ok if e in position]
        if order != sorted(order):
            faults.append("the entries of host %s are out of order" % host_id)
        if not ok:
            faults.append("no add of host %s went through" % host_id)
    strangers = [line for line in lines if line not in known]
    if strangers:
        faults.append("a line no host added: %r" % strangers[0])
    return faults


def host_switches(lines):
    """How often the entries change from one host's to another's: the hosts
    must really have run at the same time, or nothing was tested."""
    return sum(1 for a, b in zip(lines, lines[1:]) if a[:1] != b[:1])


def interleaving_faults(lines, label):
    """Prints how often the entries switch between the hosts, and gives the
    fault when they never do."""
    switches = host_switches(lines)
    print("%s: the entries switch %d times between the hosts" % (label, switches))
    if switches < 2:
        return ["the hosts' entries do not interleave: they did not add at the same time"]
    return []
