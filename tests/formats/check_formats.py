#!/usr/bin/env python3
"""Reads ribnest-cli's DXF files back with ezdxf and renders its true-scale SVG files with rsvg-convert.

For a table of ribs (the built-in airfoil, NACA sections from --naca and from a file, every option
on, no aileron cut, a thin section) it checks that the DXF holds the outline of the section's scaled
points, its cuts and its notches on their layers, that every number has at most two decimals, that
the true-scale SVG holds the same lines and renders at its size in millimetres, that rib numbers sit inside the
outline clear of every line, and that the byte-exact SVG files are the same with and without
these files. naca2412.txt and naca0002.txt in this folder are NACA four-digit sections (closed
trailing edge, cosine spacing, 81 points) written by a few lines of the standard formulas.

Usage: check_formats.py CLI FIXTURE_FOLDER WORK_FOLDER
"""
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

import ezdxf
from shapely.geometry import LineString, MultiLineString, Polygon

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from checks import check, failures, hundredths  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
INKSCAPE_LABEL = "{http://www.inkscape.org/namespaces/inkscape}label"
ALL_SPARS = ["--spar1", "3x3", "--spar2", "5x5", "--spar3", "3x3", "--spar4", "2x5"]
ALL_PLANKING = ["--front-upper", "--rear", "--front-lower", "--aileron-planking", "2"]

# name, airfoil file (None: built-in or --naca), its point count (None: as --coordinates gives it), rib options, options of the new files,
# the cut lines and spars each rib has, and what its number should be (None: no number asked).
CASES = [
    dict(name="builtin", airfoil=None, points=122, rib=["--root", "150"],
         formats=["--dxf", "--svg-mm"], cuts=2, spars=0, label=None),
    dict(name="naca4415-generated", airfoil=None, points=None,
         rib=["--naca", "4415", "--root", "140", "--spar2", "4x4", "--spar4", "3x3", "--rear"],
         formats=["--dxf", "--svg-mm", "--labels"], cuts=2, spars=2, label="full"),
    dict(name="naca2412", airfoil="naca2412.txt", points=81,
         rib=["--root", "180", "--spar1", "3x3", "--spar2", "4x4", "--spar3", "3x3", "--front-upper"],
         formats=["--dxf", "--svg-mm", "--labels"], cuts=2, spars=3, label="full"),
    dict(name="all-options", airfoil=None, points=122,
         rib=["--root", "160", "--tip", "120", "--count", "3", "--le-cut", "6", "--aileron-cut", "25"]
         + ALL_SPARS + ALL_PLANKING,
         formats=["--dxf", "--svg-mm", "--labels", "--stroke", "0.25"], cuts=2, spars=4, label="full"),
    dict(name="no-aileron-cut", airfoil=None, points=122,
         rib=["--root", "120", "--aileron-cut", "0", "--rear", "--front-lower"] + ALL_SPARS,
         formats=["--dxf", "--svg-mm", "--labels"], cuts=1, spars=0, label="full"),
    dict(name="thin", airfoil="naca0002.txt", points=81,
         rib=["--root", "150", "--tip", "101", "--count", "2", "--spar2", "3x3"],
         formats=["--dxf", "--svg-mm", "--labels"], cuts=2, spars=1, label="thin"),
]

def svg_segments(path):
    """The line elements of a byte-exact SVG, in hundredths, in order."""
    text = open(path, encoding="ascii").read()
    lines = re.findall(r'<line x1="([^"]+)" x2="([^"]+)" y1="([^"]+)" y2="([^"]+)"', text)
    return [((hundredths(x1), hundredths(y1)), (hundredths(x2), hundredths(y2))) for x1, x2, y1, y2 in lines]


def scaled_points(x_list, y_list):
    """The points of the coordinate lists ("  1   12.50" a line), in hundredths."""
    def values(path):
        return [hundredths(line.split()[1]) for line in open(path, encoding="ascii", newline="").read().split("\r\n") if line]
    return list(zip(values(x_list), values(y_list)))


def edges(paths):
    """(layer, start, end) of every piece of a list of (layer, points, closed) paths."""
    result = []
    for layer, points, closed in paths:
        pieces = list(zip(points, points[1:]))
        if closed:
            pieces.append((points[-1], points[0]))
        result += [(layer, a, b) for a, b in pieces]
    return result


def dxf_number_texts(path):
    """The values of every coordinate group (10, 20, 30) of the DXF file as written."""
    lines = open(path, encoding="ascii", newline="").read().split("\r\n")
    return [lines[i + 1] for i in range(0, len(lines) - 1, 2) if lines[i].strip() in ("10", "20", "30")]


def read_dxf(path, flip):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    check(not auditor.has_errors, f"{path}: ezdxf audit: {[str(e) for e in auditor.errors]}")
    check(doc.dxfversion == "AC1009", f"{path}: version {doc.dxfversion}")
    check(doc.header.get("$INSUNITS") == 4 and doc.header.get("$MEASUREMENT") == 1, f"{path}: units")
    for text in dxf_number_texts(path):
        check(re.fullmatch(r"-?\d+(\.\d{1,2})?", text) is not None, f"{path}: number {text!r}")
    declared = {layer.dxf.name for layer in doc.layers}
    paths = []
    for entity in doc.modelspace():
        check(entity.dxftype() == "POLYLINE", f"{path}: a {entity.dxftype()} entity")
        check(entity.dxf.layer in declared, f"{path}: layer {entity.dxf.layer} not declared")
        points = [(round(v.dxf.location.x * 100), flip - round(v.dxf.location.y * 100)) for v in entity.vertices]
        paths.append((entity.dxf.layer, points, entity.is_closed))
    return paths


def read_true_scale_svg(path, stroke):
    """The paths of a true-scale SVG, its view box (x, y, width, height) in hundredths."""
    root = ET.parse(path).getroot()
    width, height = root.get("width"), root.get("height")
    check(width.endswith("mm") and height.endswith("mm"), f"{path}: size {width} x {height}")
    box = [hundredths(n) for n in root.get("viewBox").split(" ")]
    check(box[2:] == [hundredths(width[:-2]), hundredths(height[:-2])], f"{path}: viewBox {root.get('viewBox')}")
    left, top, w, h = box
    paths = []
    for group in root.findall(f"{SVG_NS}g"):
        layer = group.get("id")
        check(group.get(INKSCAPE_LABEL) == layer, f"{path}: group {layer} label")
        check(f"stroke-width:{stroke}" in group.get("style"), f"{path}: {layer} stroke {group.get('style')}")
        for element in group:
            data = element.get("d")
            check(re.fullmatch(r"M[-\d. ]+( L[-\d. ]+)*( Z)?", data) is not None, f"{path}: path data {data[:40]}")
            numbers = [hundredths(n) for n in re.findall(r"-?[\d.]+", data)]
            points = list(zip(numbers[0::2], numbers[1::2]))
            for x, y in points:
                check(left <= x <= left + w and top <= y <= top + h, f"{path}: point {x},{y} outside the view box")
            paths.append((layer, points, data.endswith("Z")))
    return paths, box


def rendered_width(path, scratch):
    png = os.path.join(scratch, "render.png")
    subprocess.run(["rsvg-convert", "-d", "96", "-p", "96", path, "-o", png], check=True)
    with open(png, "rb") as f:
        header = f.read(24)
    return struct.unpack(">I", header[16:20])[0]


def check_label(name, paths):
    """The number lies inside the outline, clear of every other line; its height in mm."""
    labels = [LineString(points) for layer, points, _ in paths if layer == "LABEL"]
    if not labels:
        return None
    outline = [Polygon(points) for layer, points, closed in paths if layer == "OUTLINE" and closed]
    check(len(outline) == 1, f"{name}: the outline is {len(outline)} closed paths")
    number = MultiLineString(labels)
    if outline:
        check(outline[0].contains(number), f"{name}: the number leaves the outline")
    others = [LineString(points) for layer, points, _ in paths if layer != "LABEL"]
    clearance = min(number.distance(line) for line in others)
    check(clearance >= 35, f"{name}: the number comes {clearance / 100} mm near a line")
    _, top, _, bottom = number.bounds
    return (bottom - top) / 100


def run(cli, args):
    result = subprocess.run([cli] + args, capture_output=True, text=True)
    check(result.returncode == 0, f"{args}: exit {result.returncode}: {result.stderr}")
    return result


def check_case(cli, fixtures, work, case):
    name = case["name"]
    folder = os.path.join(work, name)
    for sub in ("plain", "formats"):
        os.makedirs(os.path.join(folder, sub))
    airfoil = ["--airfoil", os.path.join(fixtures, case["airfoil"])] if case["airfoil"] else []
    base_plain, base = os.path.join(folder, "plain", "wing"), os.path.join(folder, "formats", "wing")
    plain = run(cli, case["rib"] + airfoil + ["--out", base_plain, "--coordinates", os.path.join(folder, "points")])
    if case["points"] is None:
        case["points"] = open(os.path.join(folder, "points"), "rb").read().count(b"\r\n") + 1
    formats = run(cli, case["rib"] + airfoil + ["--out", base, "--x-list", base + ".x", "--y-list", base + ".y"]
                  + case["formats"])
    stroke = case["formats"][case["formats"].index("--stroke") + 1] if "--stroke" in case["formats"] else "0.1"

    ribs = [line[:-4] for line in plain.stdout.split()]
    expected_out = [rib.replace(base_plain, base) + ext for rib in ribs for ext in (".svg", ".dxf", ".mm.svg")]
    check(formats.stdout.split() == expected_out, f"{name}: printed {formats.stdout.split()}")
    thin_ribs = 0
    for rib_plain in ribs:
        rib = rib_plain.replace(base_plain, base)
        svg_bytes = open(rib + ".svg", "rb").read()
        check(svg_bytes == open(rib_plain + ".svg", "rb").read(), f"{rib}.svg differs with the new files")

        svg_paths, box = read_true_scale_svg(rib + ".mm.svg", stroke)
        flip = box[1] + box[3]  # the DXF's y runs up from the lowest line
        dxf_paths = read_dxf(rib + ".dxf", flip)
        check(sorted(map(str, dxf_paths)) == sorted(map(str, svg_paths)), f"{rib}: DXF and true-scale SVG differ")
        # The outline is the section's points scaled, as the lists show them, to the hundredth; the
        # cuts and notches are there, each notch one U of three pieces, not three loose lines.
        # The lists show the last rib written.
        if rib_plain == ribs[-1]:
            listed = scaled_points(base + ".x", base + ".y")
            outline = sorted(p for layer, points, _ in dxf_paths if layer == "OUTLINE" for p in points)
            def near(p, points):
                return any(abs(p[0] - q[0]) <= 1 and abs(p[1] - q[1]) <= 1 for q in points)
            check(all(near(p, listed) for p in outline) and all(near(q, outline) for q in listed),
                  f"{rib}: the outline is not the scaled points")
        check(sum(1 for p in dxf_paths if p[0] == "CUT") == case["cuts"], f"{rib}: cut lines")
        notches = [p for p in dxf_paths if p[0] == "SPAR"]
        check(len(notches) == case["spars"], f"{rib}: {len(notches)} notches")
        for layer, points, closed in notches:
            check(len(points) == 4 and not closed, f"{rib}: a notch is not one U: {points}")
        # The view box starts at (0, 0), or further up or left where a line lies there (a section
        # whose nose reaches in front of x = 0), and ends at the largest x and y.
        xs = [p[0] for _, points, _ in dxf_paths for p in points] + [0]
        ys = [p[1] for _, points, _ in dxf_paths for p in points] + [0]
        expected_box = [min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)]
        check(box == expected_box, f"{rib}: view box {box}, not {expected_box}")
        pixels = rendered_width(rib + ".mm.svg", folder)
        check(abs(pixels - box[2] / 100 / 25.4 * 96) < 1, f"{rib}: rendered {pixels} px for {box[2] / 100} mm")

        height = check_label(rib, dxf_paths)
        if case["label"] == "full":
            check(height is not None and abs(height - 3) < 0.01, f"{rib}: number {height} mm high")
        elif case["label"] is None:
            check(height is None, f"{rib}: a number nobody asked for")
        elif height is None:
            thin_ribs += 1
            check(f"'{rib}': the rib is too thin" in formats.stderr, f"{rib}: not said: {formats.stderr}")
        else:
            check(1.5 <= height < 3, f"{rib}: number {height} mm high on a thin rib")
    if case["label"] == "thin":
        check(thin_ribs > 0, f"{name}: every rib took a number")
    print(f"{name}: {len(ribs)} ribs checked")


def main():
    cli, fixtures, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for case in CASES:
        check_case(cli, fixtures, work, case)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        shutil.rmtree(work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
