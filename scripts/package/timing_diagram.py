#!/usr/bin/python3
"""Draws the timing diagram of the user guide from a run of the reference host.

    timing_diagram.py RUN.csv OUT.png

RUN.csv is the --csv output of docs/timing.scn. The inputs come from the
scenario's "in" commands as the host echoed them, the outputs from the rows
of its steps. The PNG carries no date and no program version, so that the
same run gives the same bytes.
"""
import csv
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

INPUTS = ["|Add/Sub", "/RST", "|CLK", "U/D"]
WINDOW = ["LN0", "LN1", "LN2", "LN3", "LN4"]
ASSIGNMENT = re.compile(r'(\S+?)=("(?:[^"\\]|\\.)*"|\S+)')


def read_run(path):
    """One record per call: the step (0 for SimStart), the inputs then in force, the outputs."""
    inputs = {name: 0.0 for name in INPUTS}
    steps = []
    with open(path, newline="", encoding="utf-8") as run:
        for record in csv.DictReader(run):
            if record["kind"] == "command" and record["text"].startswith("in "):
                for name, value in ASSIGNMENT.findall(record["text"][3:]):
                    if name in inputs:
                        inputs[name] = float(value)
            elif record["kind"] == "row":
                step = 0 if record["step"] == "start" else int(record["step"])
                steps.append({
                    "step": step,
                    **dict(inputs),
                    "istZeilen": float(record["istZeilen"]),
                    "FileReadOK": float(record["FileReadOK"]),
                    **{name: record[name] for name in WINDOW},
                })
    if not steps:
        sys.exit(f"{path}: no rows of steps")
    return steps


def draw_level(axis, steps, key, label, colour):
    x = [s["step"] for s in steps] + [steps[-1]["step"] + 1]
    y = [s[key] for s in steps] + [steps[-1][key]]
    axis.step(x, y, where="post", color=colour, linewidth=1.6)
    axis.set_ylabel(label, rotation=0, ha="right", va="center", fontsize=9)
    low, high = min(y), max(y)
    axis.set_ylim(low - 0.15 * (high - low or 1), high + 0.25 * (high - low or 1))
    axis.set_yticks(sorted(set(y)))
    axis.tick_params(axis="y", labelsize=7)
    axis.grid(axis="x", color="#dddddd", linewidth=0.5)


def draw_text_lane(axis, steps, key, label):
    """A bus lane: one box per run of steps with the same text, the text inside."""
    axis.set_ylim(0, 1)
    axis.set_yticks([])
    axis.set_ylabel("$" + key, rotation=0, ha="right", va="center", fontsize=9)
    start = 0
    for i in range(1, len(steps) + 1):
        if i < len(steps) and steps[i][key] == steps[start][key]:
            continue
        left, right = steps[start]["step"], (steps[i]["step"] if i < len(steps) else steps[-1]["step"] + 1)
        text = steps[start][key]
        axis.add_patch(plt.Rectangle((left + 0.05, 0.15), right - left - 0.1, 0.7,
                                     facecolor="#eef3fb" if text else "white", edgecolor="#4a6fa5", linewidth=0.8))
        if text:
            shown = text.strip()
            room = int((right - left) * 4.5)
            if len(shown) > room:
                shown = shown[:max(room - 1, 1)] + "…"
            axis.text((left + right) / 2, 0.5, shown, ha="center", va="center", fontsize=6.5)
        start = i


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: timing_diagram.py RUN.csv OUT.png")
    steps = read_run(sys.argv[1])
    levels = [("|Add/Sub", "|Add/Sub", "#b03030"), ("/RST", "/RST", "#b07020"), ("|CLK", "|CLK", "#306030"),
              ("U/D", "U/D", "#606060"), ("istZeilen", "istZeilen", "#203080"), ("FileReadOK", "FileReadOK", "#7030a0")]
    heights = [1.0] * len(levels) + [0.55] * len(WINDOW)
    figure, axes = plt.subplots(len(heights), 1, sharex=True, figsize=(12, 8.5), height_ratios=heights)
    for axis, (key, label, colour) in zip(axes, levels):
        draw_level(axis, steps, key, label, colour)
    for axis, key in zip(axes[len(levels):], WINDOW):
        draw_text_lane(axis, steps, key, key)
    for axis in axes:
        for side in ("top", "right"):
            axis.spines[side].set_visible(False)
    last = steps[-1]["step"] + 1
    axes[-1].set_xlim(0, last)
    axes[-1].set_xticks(range(0, last + 1, 5))
    axes[-1].set_xlabel("Schritt (step; 0: SimStart)", fontsize=9)
    figure.subplots_adjust(left=0.11, right=0.99, top=0.99, bottom=0.06, hspace=0.12)
    figure.savefig(sys.argv[2], dpi=100, metadata={"Software": None})


if __name__ == "__main__":
    main()
