"""The reader of the host's output (scripts/host_output.py) takes the
inputs of a "press" as the host gives them: session/press.scn and
session/press_by_hand.scn (the same presses written with "in" and "step"),
run with --csv, read as the same rows with the same inputs and falls.

    host_output_press.py HOST MODULE OBSERVER WORK SCENARIOS"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop"))
import desktop_host as dh  # noqa: E402
import host_output as ho  # noqa: E402


def check(args):
    host, module, observer, work, scenarios = args[:5]
    folder = dh.HostFolder(work, host, [module, observer])
    names = ["press", "press_by_hand"]
    folder.run([os.path.join(scenarios, name + ".scn") for name in names], timeout=120, reset_work=True)
    runs = [ho.Run(os.path.join(folder.root, "out", name + ".out")) for name in names]
    shown = [[(r.step, r.instance, r.count, r.window, r.inputs, r.edges) for r in run.rows()] for run in runs]
    if not shown[0]:
        raise dh.Failure("press.scn made no rows")
    if shown[0] != shown[1]:
        first = next(i for i, (a, b) in enumerate(zip(*shown)) if a != b) if len(shown[0]) == len(shown[1]) else 0
        raise dh.Failure("the presses read otherwise than by hand, first at row %d: %s against %s"
                         % (first, shown[0][first:first + 1], shown[1][first:first + 1]))
    print("%d rows read alike" % len(shown[0]))


if __name__ == "__main__":
    dh.main(check)
