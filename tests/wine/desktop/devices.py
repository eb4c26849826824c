"""Line file paths that name a device rather than a file: the module must
refuse them at once with the open or the create message, both in the first
step (which creates the line file) and in an add, and must still take names
that only look like devices. Each case runs in a host of its own, under a
time-out, since reading a serial port may block for good.

    devices.py HOST MODULE OBSERVER WORK"""

import re

import desktop_host as dh

DEVICES = [
    "{HOST}\\Data\\COM1",
    "{HOST}\\Data\\COM1.txt",
    "{HOST}\\Data\\com1.txt",
    "{HOST}\\AUX.txt",
    "{HOST}\\Data\\NUL",
    "{HOST}\\NUL.txt",
    "{HOST}\\Data\\CON",
    "{HOST}\\Data\\PRN.log",
    "{HOST}\\Data\\LPT1",
    "{HOST}\\Data\\LPT9.txt",
    "{HOST}\\Data\\COM9",
    "{HOST}\\Data\\CONIN$",
    "{HOST}\\Data\\CONOUT$.txt",
    "{HOST}\\Data\\COM0",
    "{HOST}\\Data\\lpt0.txt",
    "{HOST}\\Data\\COM\u00b9",
    "{HOST}\\Data\\COM\u00b2.txt",
    "{HOST}\\Data\\LPT\u00b3.log",
    "C:\\COM1",
    "C:\\AUX",
    "\\\\.\\COM1",
    "\\\\.\\NUL",
]
# Names that only look like devices: ordinary line files.
FILES = [
    "COM1",
    "NUL",
    "{HOST}\\Data\\COM10.txt",
    "{HOST}\\Data\\CONSOLE.txt",
    "{HOST}\\Data\\NULL",
    "{HOST}\\Data\\LPT.txt",
    "{HOST}\\Data\\AUX1.txt",
    "{HOST}\\Data\\COM\u00b4.txt",
]

OPEN = re.compile(rb"^Datei (.+) kann nicht ge\xf6ffnet werden\. .+$")
CREATE = re.compile(rb'^Datei "(.+)" kann nicht erstellt werden\. .+$')


def case_scenario(path):
    # D has the path from the start; E creates its own file, then adds to the path.
    quoted = dh.scenario_text(path)
    return [
        'clock set 2025-03-14 09:26:53',
        'load',
        'instance D 1',
        'instance E 2',
        'in @D $PfadDatei=%s $WtDtZtPos="0000" |Add/Sub=5 /RST=5 maxZeilen=0 U/D=0 |CLK=0' % quoted,
        'in @E $WtDtZtPos="0000" |Add/Sub=5 /RST=5 maxZeilen=0 U/D=0 |CLK=0',
        'simstart',
        'step 3 @D',
        'step 3 @E',
        'in @E $PfadDatei=%s $E1="Eintrag" |Add/Sub=0' % quoted,
        'step @E',
    ]


def device_name(path):
    return re.split(r"[\\.]", path.rsplit("\\", 1)[-1])[0].upper()


def judge(path, child, refused):
    """What is wrong with one case's output, or None."""
    notices = dh.problems(child)
    if notices:
        return "%s: %s" % (notices[0]["kind"], notices[0]["text"])
    _, first = dh.rows_and_errors(child, "D")
    _, add = dh.rows_and_errors(child, "E")
    found = {"first step": first.get("3", []), "add": add.get("4", [])}
    if not refused:
        wrong = [what for what, errors in found.items() if errors]
        return "refused in the %s: %s" % (wrong[0], found[wrong[0]][0]) if wrong else None
    for what, errors in found.items():
        if not errors:
            return "no error in the %s" % what
        message = dh.unescape(errors[0])
        match = OPEN.match(message) or CREATE.match(message)
        if not match:
            return "the %s gives neither the open nor the create message: %s" % (what, errors[0])
        if device_name(path).encode("cp1252") not in match.group(1).upper():
            return "the %s names another path: %s" % (what, errors[0])
    return None


def check(args):
    host, module, observer, work = args[:4]
    folder = dh.HostFolder(work, host, [module, observer])
    cases = [(p, True) for p in DEVICES] + [(p, False) for p in FILES]
    parent = []
    for i, (path, _) in enumerate(cases):
        parent.append('spawn P%d %s' % (i, dh.scenario_text(dh.windows_path(folder.write_scenario(
            "case_%02d" % i, case_scenario(path))))))
    # All run at once under one time-out; the join's own limit is a last resort.
    parent += ['kill P%d after 15s' % i for i in range(len(cases))]
    parent += ['join P%d within 1m' % i for i in range(len(cases))]
    records = folder.run([folder.write_scenario("devices", parent)], timeout=120)["devices"]
    faults = []
    for i, (path, refused) in enumerate(cases):
        ending, child = dh.child_records(records, "P%d" % i)
        fault = ("did not end in time: " + ending) if ending != "exit status 0" else judge(path, child, refused)
        _, first = dh.rows_and_errors(child, "D")
        print("%-26s %s" % (path, fault or "ok" + (": " + first["3"][0] if refused else "")))
        if fault:
            faults.append(path)
    if faults:
        raise dh.Failure("%d of %d cases wrong: %s" % (len(faults), len(cases), ", ".join(faults)))


if __name__ == "__main__":
    dh.main(check)
