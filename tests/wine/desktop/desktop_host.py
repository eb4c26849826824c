"""Runs the reference host under Wine for the desktop tests: a fresh host
folder, scenarios written by the test, and the files left in Data. What the
hosts printed is read with host_output (scripts/, on PYTHONPATH)."""

import os
import shutil
import signal
import subprocess
import sys
import threading
import time
import traceback

import host_output as ho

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
        when their calls began and ended (see host_output.call_times)."""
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
            results[name] = ho.read_records(path)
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
    except (Failure, ho.UnreadOutput) as failure:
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
        lines += ['in $E1="%s"' % entry_text(host_id, k), 'press |Add/Sub']
    return lines


def add_outcomes(records, host_id, entries, step_of_add=add_step, other_changes=()):
    """The entries of a spawned adding host whose add reported no error and
    those whose add reported one; fails on anything else amiss in its run.
    STEP_OF_ADD gives the step of the k-th add; OTHER_CHANGES are the steps
    of its other changes (resets), which may report errors too."""
    ending, child = ho.child_records(records, host_id)
    if ending != "exit status 0":
        raise Failure("host %s: %s" % (host_id, ending))
    if ho.problems(child):
        raise Failure("host %s: %s" % (host_id, ho.problems(child)[0]))
    rows, errors = ho.rows_and_errors(child, "I")
    ok, failed = [], []
    for k in range(1, entries + 1):
        if step_of_add(k) not in rows:
            raise Failure("host %s: no row for the add of %s" % (host_id, entry_text(host_id, k)))
        (failed if step_of_add(k) in errors else ok).append(entry_text(host_id, k).encode())
    adds = {step_of_add(k) for k in range(1, entries + 1)} | set(other_changes)
    other = sorted(int(s) for s in errors if int(s) > 3 and s not in adds)
    if other:
        raise Failure("host %s: an error in a step without a file operation: step %d" % (host_id, other[0]))
    return ok, failed


def judge_failed_adds(records, host_ids, entries, changes=None):
    """Faults in the waiting of the spawned adding hosts' failed adds, as the
    spawning host judged them at the end of its scenario (it runs with call
    times; the rule is the reference host's,
    refhost/src/reporting/failed_adds.h); prints each failed add that waited
    behind the others' on a loaded machine, which is no fault. The host must
    have judged every add of every host, and found failed exactly those that
    reported an error. CHANGES, the steps of each host's changes, are its
    adds by default."""
    judged = ho.verdict(records)
    if judged is None:
        raise Failure("the spawning host printed no verdict on its hosts' adds")
    adds = changes or {add_step(k) for k in range(1, entries + 1)}
    if judged.judged != len(host_ids) * len(adds):
        raise Failure("the spawning host judged %d changes, not %d" % (judged.judged, len(host_ids) * len(adds)))
    erred = {(i, step) for i in host_ids for step in ho.rows_and_errors(ho.child_records(records, i)[1], "I")[1]
             if step in adds}
    failed = {(f.host, f.step) for f in judged.failed}
    if failed != erred:
        raise Failure("the host judged the adds %s failed, but %s reported an error" % (sorted(failed), sorted(erred)))
    if HOLD_ALONE:
        print("%d adds failed; without turns the waiting need not be fair" % len(judged.failed))
        return []
    faults = []
    for f in judged.failed:
        what = "the add of host %s in step %s failed after %d ms: %s" % (f.host, f.step, f.waited_ms, f.why)
        if f.unfair:
            faults.append(what)
        else:
            print(what + ": a loaded machine, not unfair waiting")
    return faults


def account_adds(lines, outcomes, in_order=True):
    """Faults in the entries that hosts added: LINES are all entries in the
    order they were written (line file, or archive copies then the line
    file), OUTCOMES by host id what add_outcomes found. Every add without
    error stands exactly once, none with an error, each host's in its
    order (unless IN_ORDER is false: copies whose order is not known), and
    nothing else."""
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
        if in_order and order != sorted(order):
            faults.append("the entries of host %s are out of order" % host_id)
        if not ok:
            faults.append("no add of host %s went through" % host_id)
    strangers = [line for line in lines if line not in known]
    if strangers:
        faults.append("a line no host added: %r" % strangers[0])
    return faults


def run_cases_at_once(folder, cases, name, timeout=240):
    """Runs each case's scenario (case.scenario(folder)) in a host of its
    own, all at once, spawned by one host of the scenario NAME; a host that
    hangs is ended and fails its case. Each case's helper
    (case.helper(folder)) runs beside them. Returns the spawning host's
    records."""
    parent, helpers = [], []
    for case in cases:
        helpers.append(case.helper(folder))
        scenario = folder.write_scenario("case_" + case.name, case.scenario(folder))
        parent.append("spawn %s %s" % (case.name, scenario_text(windows_path(scenario))))
    parent += ["kill %s after 60s" % case.name for case in cases]
    parent += ["join %s within 2m" % case.name for case in cases]
    return folder.run([folder.write_scenario(name, parent)], timeout=timeout, during=helpers)[name]


def case_steps(records, host_id):
    """What the spawned host of a case reported of its instance I: its
    istZeilen and its errors by step, and the faults of its run itself (its
    ending, a problem it noticed), after which nothing else is judged."""
    ending, child = ho.child_records(records, host_id)
    if ending != "exit status 0":
        return ["its host: " + ending], {}, {}
    if ho.problems(child):
        problem = ho.problems(child)[0]
        return ["%s: %s" % (problem["kind"], problem["text"])], {}, {}
    counts = {r["step"]: r["istZeilen"] for r in child if r["kind"] == "row" and r["instance"] == "I"}
    return [], counts, ho.rows_and_errors(child, "I")[1]


def report_cases(cases, faults_of):
    """Prints each case's faults (faults_of(case), a list) or "ok", and fails
    when a case has any."""
    failed = []
    for case in cases:
        faults = faults_of(case)
        print("%-24s %s" % (case.name, "; ".join(faults) if faults else "ok"))
        if faults:
            failed.append(case.name)
    if failed:
        raise Failure("%d of %d cases wrong: %s" % (len(failed), len(cases), ", ".join(failed)))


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
