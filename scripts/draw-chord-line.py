#!/usr/bin/env python3
"""Draws which line a wing's washout turns: a section written on its flat bottom, with its chord line
(nose to trailing edge), and a root and a tip as they are built, the tip turned nose-down about the
chord's 25 % point. Writes SVG on standard output, for rsvg-convert.

Usage: draw-chord-line.py ROOT.txt TIP.txt WASHOUT_DEGREES > OUT.svg
(the sections as coordinate text on their chord lines: " x y" a line, upper surface first)
"""
import math
import sys

CHORD = 860  # pixels
LEFT = 70


def points(path):
    with open(path) as text:
        return [tuple(map(float, line.split()[:2])) for line in text if line.strip()]


def turned(section, degrees, about):
    a = math.radians(degrees)
    ax, ay = about
    return [(ax + (x - ax) * math.cos(a) - (y - ay) * math.sin(a),
             ay + (x - ax) * math.sin(a) + (y - ay) * math.cos(a)) for x, y in section]


def flat_bottom(section):
    """The angle (degrees) by which the section must turn to rest on its lower surface: the lower
    convex hull's edge from the trailing edge, as on a flat board."""
    nose = min(range(len(section)), key=lambda i: section[i][0])
    lower = section[nose:]
    te = lower[-1]
    slopes = [(te[1] - y) / (te[0] - x) for x, y in lower[:-1] if te[0] - x > 0.05]
    return -math.degrees(math.atan(max(slopes)))


def svg_path(section, origin, colour, width=1.5):
    ox, oy = origin
    d = " ".join(f"{'M' if i == 0 else 'L'}{ox + x * CHORD:.2f},{oy - y * CHORD:.2f}"
                 for i, (x, y) in enumerate(section))
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}"/>'


def line(p, q, origin, colour, dash=False, width=1.5):
    ox, oy = origin
    style = ' stroke-dasharray="8 5"' if dash else ""
    return (f'<line x1="{ox + p[0] * CHORD:.2f}" y1="{oy - p[1] * CHORD:.2f}" x2="{ox + q[0] * CHORD:.2f}" '
            f'y2="{oy - q[1] * CHORD:.2f}" stroke="{colour}" stroke-width="{width}"{style}/>')


def text(x, y, words, colour="#000", anchor="start"):
    return f'<text x="{x:.1f}" y="{y:.1f}" fill="{colour}" text-anchor="{anchor}">{words}</text>'


def main():
    root, tip, washout = points(sys.argv[1]), points(sys.argv[2]), float(sys.argv[3])
    out = []
    # Above: the root as a file written on its flat bottom gives it, the x axis under it.
    bottom = flat_bottom(root)
    te = (1.0, 0.0)
    as_written = turned(root, bottom, te)
    base = min(y for _, y in as_written)
    as_written = [(x, y - base) for x, y in as_written]
    nose = as_written[min(range(len(root)), key=lambda i: root[i][0])]
    edge = as_written[0]
    o1 = (LEFT, 170)
    out.append(line((-0.04, 0), (1.04, 0), o1, "#888", dash=True))
    out.append(svg_path(as_written, o1, "#000"))
    out.append(line(nose, edge, o1, "#c00"))
    out.append(text(LEFT, 30, "A file written on its flat bottom: its x axis (dashed) is not the chord line"))
    out.append(text(LEFT + CHORD * 0.5, o1[1] + 22, "the file's x axis", "#666", "middle"))
    out.append(text(LEFT + CHORD * 0.45, o1[1] - nose[1] * CHORD * 0.55 - 32,
                    f"chord line: {-bottom:.1f}° to the axis", "#c00", "middle"))
    # Below: as built, both on their chord lines, the tip turned by the washout about 25 %.
    o2 = (LEFT, 350)
    quarter = (0.25, 0.0)
    tip_built = turned(tip, washout, quarter)  # anticlockwise (y up): the nose down
    out.append(line((-0.04, 0), (1.04, 0), o2, "#888", dash=True))
    out.append(svg_path(root, o2, "#000"))
    out.append(svg_path(tip_built, o2, "#2050c0"))
    out.append(line((0, 0), (1, 0), o2, "#c00"))
    out.append(line(tip_built[min(range(len(tip)), key=lambda i: tip[i][0])], tip_built[0], o2, "#2050c0"))
    ox, oy = o2
    out.append(f'<circle cx="{ox + 0.25 * CHORD:.1f}" cy="{oy:.1f}" r="4" fill="#000"/>')
    out.append(text(ox + 0.25 * CHORD, oy - 12, "25 %", "#000", "middle"))
    out.append(text(LEFT, 250, f"As built: the root (black) on its chord line, the tip (blue) {washout:g}° nose-down "
                    "about 25 %"))
    out.append(text(LEFT + CHORD, oy + 50, f"tip chord line, {washout:g}° washout", "#2050c0", "end"))
    width, height = LEFT * 2 + CHORD, 430
    print(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
          f'font-family="sans-serif" font-size="17">')
    print(f'<rect width="{width}" height="{height}" fill="#fff"/>')
    print("\n".join(out))
    print("</svg>")


if __name__ == "__main__":
    main()
