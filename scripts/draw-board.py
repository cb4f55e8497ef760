#!/usr/bin/env python3
"""Draws the ribs of a half wing turned onto their building board, as they stand when pinned down:
each rib's DXF read with ezdxf, its board found as the line through its tabs' feet (the lower edge of
its parts' convex hull that the feet lie on), the rib turned and moved so that this line is the board.
Every rib of every panel then stands on one line, the 25 % points of all at one height.

Usage: draw-board.py OUT.png RIB.dxf...
"""
import math
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def contours(path):
    doc = ezdxf.readfile(path)
    return [[(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.dxf.layer == "PART"]


def lower_hull(points):
    points = sorted(set(points))
    hull = []
    for p in points:
        while len(hull) >= 2 and ((hull[-1][0] - hull[-2][0]) * (p[1] - hull[-2][1]) -
                                  (hull[-1][1] - hull[-2][1]) * (p[0] - hull[-2][0])) <= 0:
            hull.pop()
        hull.append(p)
    return hull


def board(rings):
    """The longest edge of the lower hull: the line through the outermost feet."""
    hull = lower_hull([p for ring in rings for p in ring])
    return max(zip(hull, hull[1:]), key=lambda e: math.dist(*e))


def main():
    out, files = sys.argv[1], sys.argv[2:]
    fig, ax = plt.subplots(figsize=(12, 3.2), dpi=110)
    colours = plt.cm.viridis([k / max(1, len(files) - 1) for k in range(len(files))])
    for path, colour in zip(files, colours):
        rings = contours(path)
        (x0, y0), (x1, y1) = board(rings)
        a = -math.atan2(y1 - y0, x1 - x0)
        for ring in rings:
            turned = [((x - x0) * math.cos(a) - (y - y0) * math.sin(a) + x0,
                       (x - x0) * math.sin(a) + (y - y0) * math.cos(a)) for x, y in ring + ring[:1]]
            ax.plot([p[0] for p in turned], [p[1] for p in turned], color=colour, lw=0.6)
    ax.axhline(0, color="saddlebrown", lw=2)
    ax.text(2, -2.2, "building board", color="saddlebrown", fontsize=9)
    ax.set_aspect("equal")
    ax.axis("off")
    fig.savefig(out, bbox_inches="tight", facecolor="white")


if __name__ == "__main__":
    main()
