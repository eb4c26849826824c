"""A line file on a network share that no drive of the machine reaches: in a
Wine prefix without drive Z:, \\\\server\\share is a folder that Wine can
name only as \\\\?\\unix\\... The host lies in C:\\sim, whose folder
C:\\sim\\unix\\<the share's folder>\\logs exists too, so that a change
that went to the share's path made relative would land there and seem
done. Every change must land in the share's file and nowhere else, the
window must show that file, and nothing may be left beside it.

    unmapped_share.py HOST MODULE OBSERVER WORK PREFIX_SCRIPT"""

import os
import shutil
import subprocess

import desktop_host as dh

LINE_FILE = "\\\\server\\share\\logs\\line.txt"
ARCHIVE = "line_bak_14.3.2025_09.26.53.txt"


def prefix_without_drives(script, prefix, share):
    """A prefix of its own whose only drive is C:, with the share's link."""
    subprocess.run([script, prefix, "de_DE.UTF-8"], check=True)
    devices = os.path.join(prefix, "dosdevices")
    for name in os.listdir(devices):
        if len(name) == 2 and name.endswith(":") and name != "c:":
            os.remove(os.path.join(devices, name))
    os.makedirs(os.path.join(devices, "unc", "server"), exist_ok=True)
    link = os.path.join(devices, "unc", "server", "share")
    if os.path.islink(link):
        os.remove(link)
    os.symlink(share, link)


def scenario():
    values = {"$PfadDatei": dh.scenario_text(LINE_FILE), "$WtDtZtPos": '"0000"', "|Add/Sub": "5", "/RST": "5",
              "maxZeilen": "0", "U/D": "0", "|CLK": "0"}
    lines = ['clock set 2025-03-14 09:26:53', 'load', 'instance I 1',
             'in ' + " ".join("%s=%s" % item for item in values.items()), 'simstart', 'step 3']
    for text in ("eins", "zwei", "drei"):
        lines += ['in $E1="%s" |Add/Sub=0' % text, 'step', 'in |Add/Sub=5', 'step']
    lines += ['in |Add/Sub=-1', 'step', 'in |Add/Sub=5', 'step']  # removes "drei"
    lines += ['in U/D=0 |CLK=5', 'step', 'in |CLK=0', 'step']      # the window one line up, read from the file
    lines += ['in /RST=0', 'step', 'in /RST=5 $E1="vier" |Add/Sub=0', 'step']
    return lines


def check(args):
    host, module, observer, work, script = args[:5]
    work = os.path.abspath(work)
    prefix = os.path.join(work, "prefix")
    share = os.path.join(work, "share")
    shutil.rmtree(share, ignore_errors=True)
    os.makedirs(os.path.join(share, "logs"))
    with open(os.path.join(share, "logs", "line.txt"), "wb") as line_file:
        line_file.write(dh.TITLE)
    prefix_without_drives(script, prefix, share)
    folder = dh.HostFolder(os.path.join(prefix, "drive_c", "sim"), host, [module, observer], windows_root="C:\\sim",
                           environment={"WINEPREFIX": prefix})
    decoy = os.path.join(folder.root, "unix", share.lstrip("/"), "logs")
    os.makedirs(decoy)

    records = folder.run([folder.write_scenario("unmapped", scenario())], timeout=120)["unmapped"]
    faults = ["the host: %s %s" % (r["kind"], r["text"]) for r in dh.problems(records, allowed=())]
    rows = {r["step"]: r for r in records if r["kind"] == "row" and r["instance"] == "I"}
    shown = [rows[s]["LN4"] for s in ("4", "6", "8", "10", "13", "15")]
    if shown != ["eins", "zwei", "drei", "zwei", "eins", "vier"]:
        faults.append("the window showed %s as the last line after the changes and the clock step" % shown)
    for name, entries in ((ARCHIVE, [b"eins", b"zwei"]), ("line.txt", [b"vier"])):
        path = os.path.join(share, "logs", name)
        if not os.path.exists(path):
            faults.append("the share holds no %s" % name)
        elif dh.entry_lines(path) != entries:
            faults.append("the share's %s holds %s" % (name, dh.entry_lines(path)))
    beside = sorted(set(os.listdir(os.path.join(share, "logs"))) - {ARCHIVE, "line.txt"})
    if beside:
        faults.append("the share holds %s beside the line file and its copy" % beside)
    strays = [os.path.join(d, n) for d, _, names in os.walk(os.path.join(folder.root, "unix")) for n in names]
    if strays:
        faults.append("files under the host folder: %s" % strays)
    print("the share's file: %s" % dh.entry_lines(os.path.join(share, "logs", "line.txt")))
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
