#!/usr/bin/python3
"""Draws the timing diagram of a user guide from a run of the reference host.

    timing_diagram.py RUN.csv OUT.png LANGUAGE

RUN.csv is the --csv output of docs/timing.scn; LANGUAGE (de or en) the
language of the labels. The inputs come from the scenario's "in" commands,
the outputs from the rows of its steps. A lane whose value never changes is
left out, and the text outputs start at the step in which the component
first writes them (before it, they hold what the host put there). The texts
are shown as letters in their boxes; guide_examples.py puts the table of
the letters under the picture. The PNG carries no date and no program
version, so that the same run gives the same bytes.
"""
import os
import string
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # scripts/, for host_output
import host_output  # noqa: E402

# A lane for every number input and output, in the order of the pins, each in
# its colour (one per pin in that order).
COLOURS = ["#b03030", "#b07020", "#a05070", "#606060", "#306030", "#203080", "#7030a0"]
LEVELS = list(zip(host_output.NUMBER_PINS + host_output.NUMBER_OUTPUTS, COLOURS))
if len(LEVELS) != len(host_output.NUMBER_PINS + host_output.NUMBER_OUTPUTS):
    sys.exit("timing_diagram.py: a colour for every number pin, please")
WINDOW = host_output.WINDOW
LABELS = {
    "de": {"axis": "Schritt (0: Simulationsstart)", "startup": "Anlauf"},
    "en": {"axis": "step (0: simulation start)", "startup": "start-up"},
}
# The page shows the picture at about this width, so the sizes below are
# those the reader sees.
WIDTH_INCHES = 9.6
DPI = 200


def read_steps(run):
    """One record per call of the instance: the step (0 for SimStart), the inputs, the outputs."""
    steps = []
    for row in run.rows():
        record = {"step": row.number, host_output.LINE_COUNT: float(row.count), host_output.READY: float(row.ready)}
        for name in host_output.NUMBER_PINS:
            record[name] = float(row.inputs.get(name, "0"))
        record.update(zip(WINDOW, row.window))
        record["$E1"] = row.inputs.get("$E1", "")
        record["$WtDtZtPos"] = row.inputs.get("$WtDtZtPos", "")
        steps.append(record)
    if not steps:
        sys.exit(f"{run.path}: no rows of steps")
    return steps


def first_written(steps):
    """The first step whose text outputs the component wrote: before it, slots 0 and 3 still hold
    the texts of $E1 and $WtDtZtPos that the host put into them."""
    for s in steps:
        if s["step"] > 0 and (s["LN0"], s["LN3"]) != (s["$E1"], s["$WtDtZtPos"]):
            return s["step"]
    sys.exit("the component never wrote its text outputs")


def written(steps):
    start = first_written(steps)
    return [s for s in steps if s["step"] >= start]


def changing(steps, key):
    return len({s[key] for s in steps}) > 1


def shown_lanes(steps):
    levels = [(key, colour) for key, colour in LEVELS if changing(steps, key)]
    texts = [key for key in WINDOW if changing(written(steps), key)]
    return levels, texts


def unchanging_texts(steps):
    """The text outputs left out of the picture, with the one text each shows throughout."""
    return [(key, written(steps)[0][key]) for key in WINDOW if not changing(written(steps), key)]


def text_keys(steps):
    """A letter for every text the picture shows, in the order they first appear."""
    _, texts = shown_lanes(steps)
    keys = {}
    for s in written(steps):
        for key in texts:
            if s[key] and s[key] not in keys:
                keys[s[key]] = string.ascii_uppercase[len(keys)]
    return [(letter, text) for text, letter in keys.items()]


def runs_of(steps, key):
    """(first step, step after the last, value) for each run of steps with the same value."""
    runs, start = [], 0
    for i in range(1, len(steps) + 1):
        if i < len(steps) and steps[i][key] == steps[start][key]:
            continue
        end = steps[i]["step"] if i < len(steps) else steps[-1]["step"] + 1
        runs.append((steps[start]["step"], end, steps[start][key]))
        start = i
    return runs


def draw_level(axis, steps, key, colour):
    x = [s["step"] for s in steps] + [steps[-1]["step"] + 1]
    y = [s[key] for s in steps] + [steps[-1][key]]
    axis.step(x, y, where="post", color=colour, linewidth=1.8)
    low, high = min(y), max(y)
    axis.set_ylim(low - 0.2 * (high - low), high + 0.3 * (high - low))
    axis.set_yticks(sorted(set(y)))
    axis.set_yticklabels([f"{v:g}".replace("-", "\u2212") for v in sorted(set(y))])
    axis.tick_params(axis="y", labelsize=8.5)


def level_height(steps, key):
    """Taller where two levels lie close together, so that their labels do not overlap."""
    values = sorted({s[key] for s in steps})
    closest = min(b - a for a, b in zip(values, values[1:]))
    return 1.6 if closest < 0.4 * (values[-1] - values[0]) else 1.0


def draw_text_lane(axis, steps, key, letters, startup, labels, first):
    axis.set_ylim(0, 1)
    axis.set_yticks([])
    if startup > 0:
        axis.add_patch(plt.Rectangle((0, 0.15), startup, 0.7, facecolor="#f0f0f0", edgecolor="none", hatch="///"))
    for left, right, text in runs_of(written(steps), key):
        axis.add_patch(plt.Rectangle((left + 0.06, 0.15), right - left - 0.12, 0.7,
                                     facecolor="#e4ecf7" if text else "white", edgecolor="#4a6fa5", linewidth=0.9))
        if text:
            axis.text((left + right) / 2, 0.5, letters[text], ha="center", va="center", fontsize=10,
                      fontweight="bold", color="#1d3a66")
    if startup > 0 and first:
        axis.text(startup / 2, 0.5, labels["startup"], ha="center", va="center", fontsize=8, color="#555555")


def draw(steps, language, out):
    labels = LABELS[language]
    levels, texts = shown_lanes(steps)
    letters = {text: letter for letter, text in text_keys(steps)}
    heights = [level_height(steps, key) for key, _ in levels] + [0.7] * len(texts)
    figure, axes = plt.subplots(len(heights), 1, sharex=True, figsize=(WIDTH_INCHES, 0.62 * sum(heights) + 0.7),
                                height_ratios=heights)
    for axis, (key, colour) in zip(axes, levels):
        draw_level(axis, steps, key, colour)
    startup = first_written(steps)
    for axis, key in zip(axes[len(levels):], texts):
        draw_text_lane(axis, steps, key, letters, startup, labels, key == texts[0])
    for axis, key in zip(axes, [k for k, _ in levels] + ["$" + k for k in texts]):
        axis.set_ylabel(key, rotation=0, ha="right", va="center", fontsize=10)
        axis.grid(axis="x", color="#dddddd", linewidth=0.6)
        for side in ("top", "right"):
            axis.spines[side].set_visible(False)
    last = steps[-1]["step"] + 1
    axes[-1].set_xlim(0, last)
    axes[-1].set_xticks(range(0, last + 1, 5))
    axes[-1].tick_params(axis="x", labelsize=9)
    axes[-1].set_xlabel(labels["axis"], fontsize=10)
    figure.subplots_adjust(left=0.12, right=0.99, top=0.99, bottom=0.08, hspace=0.15)
    figure.savefig(out, dpi=DPI, metadata={"Software": None})


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in LABELS:
        sys.exit("usage: timing_diagram.py RUN.csv OUT.png de|en")
    draw(read_steps(host_output.Run(sys.argv[1])), sys.argv[3], sys.argv[2])


if __name__ == "__main__":
    main()
