#!/usr/bin/env python3
"""Draws a foam core's program as the cutter runs it: the paths of the left and the right tower as
the program's coordinates give them, and the wire's paths at the root and the tip face, carried back
from the towers along the straight wire (the towers' distance, the faces' places and the axis letters
are read from the program's comment header). The origin is the wire's start, every axis at 0.

Usage: draw-foam-paths.py CORE.gcode OUT.png
"""
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    text = open(path).read()
    towers = float(re.search(r"towers ([\d.]+) mm apart: (\w\w) the left tower, (\w\w) the right", text).group(1))
    axes = "".join(re.search(r"apart: (\w\w) the left tower, (\w\w) the right", text).groups())
    root_at = float(re.search(r"root face: .*?([\d.]+) mm from the left tower", text).group(1))
    tip_at = float(re.search(r"tip face: .*?([\d.]+) mm from the left tower", text).group(1))
    left, right = [(0.0, 0.0)], [(0.0, 0.0)]
    for line in text.splitlines():
        if line.startswith("G1 "):
            words = dict(re.findall(r"([A-Z])(-?[\d.]+)", line[3:]))
            left.append((float(words[axes[0]]), float(words[axes[1]])))
            right.append((float(words[axes[2]]), float(words[axes[3]])))
    return towers, root_at, tip_at, left, right


def at(left, right, share):
    return [(l[0] + share * (r[0] - l[0]), l[1] + share * (r[1] - l[1])) for l, r in zip(left, right)]


def main():
    source, out = sys.argv[1:3]
    towers, root_at, tip_at, left, right = read(source)
    fig, ax = plt.subplots(figsize=(9, 3.6), dpi=110)
    for points, label, style in ((left, "left tower (X, Y)", "C0--"), (right, "right tower (U, V)", "C3--"),
                                 (at(left, right, root_at / towers), f"root face, {root_at:g} mm from the left tower", "C0-"),
                                 (at(left, right, tip_at / towers), f"tip face, {tip_at:g} mm from the left tower", "C3-")):
        ax.plot([p[0] for p in points], [p[1] for p in points], style, linewidth=1, label=label)
    ax.plot([0], [0], "ko")
    ax.annotate("start and end: every axis 0", (0, 0), (6, -14), textcoords="offset points", fontsize=8)
    ax.set_aspect("equal")
    ax.set_xlabel("x, mm: towards the leading edge")
    ax.set_ylabel("y, mm: up")
    ax.grid(True, linewidth=0.3)
    ax.legend(fontsize=8, loc="upper left", ncol=2)
    ax.set_ylim(min(p[1] for p in left + right) - 12, max(p[1] for p in left + right) + 30)
    fig.tight_layout()
    fig.savefig(out)


if __name__ == "__main__":
    main()
