"""Two hosts of two code pages, by two routes to one folder, add to one line
file with a name of 251 and then of 255 characters, whose temporary file's
name must be cut to fit: host A runs under code page 1252 and names the
folder Журнал by its 8.3 short name (it cannot name it otherwise), host B
under code page 1251 by its own name. Both run side by side in one Wine
prefix, each its own Wine process under its own locale, with a line limit,
so that adds at the limit archive the file again and again. The hold's
names follow from the file alone: never is there more than one temporary
file beside it, every add that reported no error stands exactly once in the
line file or in one archive copy, each in its host's order within its file,
none that reported an error stands anywhere, every copy is whole, and
nothing else is left.

    code_pages.py HOST MODULE OBSERVER WORK SHORT_PATH_NAME [ENTRIES]"""

import os
import shutil

import desktop_host as dh
import host_output as ho

OUTSIDE = "\u0416\u0443\u0440\u043d\u0430\u043b"  # Журнал: in code page 1251, none of it in 1252
LIMIT = 20
# Each host: its id, the locale its Wine process runs under.
HOSTS = [("A", "en_US.UTF-8"), ("B", "ru_RU.UTF-8")]


def scenario_bytes(data):
    """Bytes as a quoted scenario word, as desktop_host.scenario_text writes texts."""
    return '"' + "".join(chr(b) if 0x20 <= b < 0x7F and b not in (0x22, 0x5C) else "\\x%02X" % b
                         for b in data) + '"'


def check_length(args, length, entries):
    host, module, observer, work, tool = args[:5]
    case = "name_%d" % length
    root = os.path.join(work, case)
    shutil.rmtree(root, ignore_errors=True)
    folders = {i: dh.HostFolder(os.path.join(root, "host_" + i), host, [module, observer],
                                environment={"LC_ALL": locale}) for i, locale in HOSTS}
    line_folder = os.path.join(root, "shared", OUTSIDE)
    os.makedirs(line_folder)
    name = "n" * (length - 4) + ".txt"
    with open(os.path.join(line_folder, name), "wb") as f:
        f.write(dh.TITLE)
    short_folder = folders["A"].wine_program([tool, dh.windows_path(line_folder)], timeout=60).strip()
    if not short_folder or short_folder.lower().endswith(OUTSIDE.lower()):
        raise dh.Failure("no short name for %s" % line_folder)
    paths = {"A": (short_folder + "\\" + name).encode("cp1252"),
             "B": (dh.windows_path(line_folder) + "\\" + name).encode("cp1251")}
    scenarios = {}
    for i, _ in HOSTS:
        folder = folders[i]
        lines = dh.started_instance(1, {"$PfadDatei": scenario_bytes(paths[i]), "maxZeilen": str(LIMIT)})
        child = folder.write_scenario("adds_" + i, lines + folder.gate("start") + dh.adding_lines(i, entries))
        scenarios[i] = folder.write_scenario("host_" + i, ["spawn %s %s" % (i, dh.scenario_text(dh.windows_path(child))),
                                                          "join %s within 4m" % i])

    def open_gates(stop):
        if all(folders[i].gate_reached("start", stop) for i, _ in HOSTS):
            for i, _ in HOSTS:
                folders[i].open_gate("start")

    watch = dh.TemporaryFileWatch([line_folder])
    records = {}
    failures = []

    def run(i):
        def work(stop):
            try:
                records[i] = folders[i].run([scenarios[i]], timeout=300)["host_" + i]
            except dh.Failure as failure:
                failures.append(failure)
        return work

    helpers = [dh.Helper(w, on_failure=lambda: None) for w in (open_gates, watch)]
    hosts = [dh.Helper(run(i), on_failure=lambda: None) for i, _ in HOSTS]
    for h in hosts:
        h.thread.join(330)
    for h in helpers + hosts:
        h.stop()
    for h in helpers + hosts:
        h.raise_failure()
    if failures:
        raise failures[0]

    faults = []
    outcomes = {}
    for i, _ in HOSTS:
        if ho.problems(records[i]):
            raise dh.Failure("%s: host %s: %s" % (case, i, ho.problems(records[i])[0]))
        outcomes[i] = dh.add_outcomes(records[i], i, entries)
    copies = sorted(n for n in os.listdir(line_folder) if "_bak_" in n)
    files = [os.path.join(line_folder, c) for c in copies] + [os.path.join(line_folder, name)]
    lines = []
    for path in files:
        in_file = dh.entry_lines(path)  # whole: the title line and complete lines
        for i, _ in HOSTS:
            own = [line for line in in_file if line.startswith(i.encode())]
            if own != sorted(own):
                faults.append("%s: the entries of host %s are out of order" % (os.path.basename(path)[:20], i))
        lines += in_file
    # The copies of two hosts with two date formats have no one order.
    faults += dh.account_adds(lines, outcomes, in_order=False)
    print("%s: %d archive copies; at most %d temporary files at once in %d looks at the folder" %
          (case, len(copies), len(watch.most), watch.looks))
    if len(watch.most) > 1:
        faults.append("%d temporary files at once: %s" % (len(watch.most), sorted(os.path.basename(p)[:12] + "…"
                                                                                   + os.path.basename(p)[-16:]
                                                                                   for p in watch.most)))
    left = sorted(set(os.listdir(line_folder)) - set(copies) - {name})
    if left:
        faults.append("left beside the line file: %s" % left)
    if not copies:
        faults.append("no archive copy: the limit was never reached")
    faults += dh.interleaving_faults(lines, case)
    return ["%s: %s" % (case, fault) for fault in faults]


def check(args):
    entries = int(args[5]) if len(args) > 5 else 500
    faults = []
    for length in (251, 255):
        faults += check_length(args, length, entries)
    if faults:
        raise dh.Failure("; ".join(faults))


if __name__ == "__main__":
    dh.main(check)
