#!/usr/bin/env python3
"""Reads ribnest-cli's parts (--parts) back with ezdxf and checks them with shapely.

For ribs with every option on, against the same ribs' line form: every part is a valid polygon;
the rib part begins exactly at the leading-edge cut and ends exactly at the aileron cut, where the
aileron part begins; each notch is open to the skin, exactly as wide as its walls are apart, and
its bottom lies where the line form draws it, its depth below the skin; every lightening hole keeps
at least the web from every other edge; with a kerf every contour lies half of it further out (holes
and notches further in) with square corners; on the sheets no two parts come closer than the gap.
The byte-exact SVG files stay as they are.

Usage: check_parts.py CLI WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

import ezdxf
from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from checks import check, failures, parts_of  # noqa: E402

RIB = ["--spar1", "3x3", "--spar2", "4x4", "--spar3", "5x5", "--spar4", "2x5", "--aileron-planking", "2",
       "--front-upper", "--rear", "--front-lower"]
WEB = 3.0
HUNDREDTH = 0.01 + 1e-9


def run(cli, args):
    result = subprocess.run([cli] + args, capture_output=True, text=True)
    check(result.returncode == 0, f"{args}: exit status {result.returncode}: {result.stderr}")
    return result


def dxf_paths(path):
    """(layer, [(x, y)], closed) of every POLYLINE, in the DXF's own millimetres."""
    doc = ezdxf.readfile(path)
    check(not doc.audit().has_errors, f"{path}: ezdxf finds errors")
    return [(e.dxf.layer, [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices], e.is_closed)
            for e in doc.modelspace() if e.dxftype() == "POLYLINE"]


def check_rib(cli, work):
    lines_base, parts_base, kerf_base = (os.path.join(work, name) for name in ("lines", "parts", "kerf"))
    run(cli, ["--root", "150"] + RIB + ["--out", lines_base, "--dxf"])
    run(cli, ["--root", "150"] + RIB + ["--out", parts_base, "--dxf", "--parts", "--holes"])
    run(cli, ["--root", "150"] + RIB + ["--out", kerf_base, "--dxf", "--parts", "--holes", "--kerf", "0.2"])
    for base in (parts_base, kerf_base):
        check(open(base + ".svg", "rb").read() == open(lines_base + ".svg", "rb").read(),
              f"{base}.svg differs from the SVG without --parts")

    lines = dxf_paths(lines_base + ".dxf")
    cuts = sorted(points[0][0] for layer, points, closed in lines if layer == "CUT")
    check(len(cuts) == 2, f"cut lines {cuts}")
    le, aileron = cuts
    parts = parts_of(dxf_paths(parts_base + ".dxf"), "parts")
    parts.sort(key=lambda p: p.bounds[0])
    check(len(parts) == 2, f"{len(parts)} parts, not the rib and its aileron part")
    rib, tail = parts[0], parts[-1]
    check(rib.bounds[0] == le and rib.bounds[2] == aileron, f"the rib runs {rib.bounds}, the cuts at {cuts}")
    check(tail.bounds[0] == aileron, f"the aileron part begins at {tail.bounds[0]}, not {aileron}")

    # The planking lines stay guides, on the wood only.
    guides = [LineString(points) for layer, points, closed in dxf_paths(parts_base + ".dxf") if layer == "PLANKING"]
    check(len(guides) >= 4, f"{len(guides)} planking guides")
    for guide in guides:
        check(guide.difference(unary_union(parts).buffer(HUNDREDTH)).length < 1e-9, "a guide off the wood")

    # Notches: the U of each in the line form gives its walls, its bottom and the skin it opens to.
    wood = unary_union(parts)
    notches = [points for layer, points, closed in lines if layer == "SPAR"]
    check(len(notches) == 4, f"{len(notches)} notches in the line form")
    for u in notches:
        (x0, skin), (_, bottom) = u[0], u[1]
        x1 = u[3][0]
        up = bottom < skin  # DXF y runs up: an upper notch goes down from the skin
        beyond = skin + 50 if up else skin - 50
        mouth = box(min(x0, x1), min(bottom, beyond), max(x0, x1), max(bottom, beyond))
        check(wood.intersection(mouth).area < 1e-9, f"notch at {x0}: wood left in it, it is not open")
        walls = [LineString([(x, bottom), (x, bottom + (0.5 if up else -0.5))]) for x in (x0, x1)]
        for wall in walls:
            check(wood.boundary.distance(wall.centroid) < 1e-9, f"notch at {x0}: no wall at x {wall.coords[0][0]}")
        floor = LineString([(x0, bottom), (x1, bottom)])
        check(floor.difference(wood.boundary.buffer(1e-6)).length < 1e-9, f"notch at {x0}: its bottom moved")
        check(abs(abs(x1 - x0) - round(abs(x1 - x0))) < 1e-9, f"notch at {x0}: {abs(x1 - x0)} mm wide")
        check(round(abs(skin - bottom), 2) in (3, 4, 5, 6), f"notch at {x0}: {abs(skin - bottom)} mm deep")

    # Lightening holes: at least the web from the outer contour, the notches, the cuts and each other.
    holes = [(part, hole) for part in parts for hole in part.interiors]
    check(len(holes) >= 2, f"only {len(holes)} lightening holes")
    for part, hole in holes:
        ring = Polygon(hole)
        check(ring.distance(part.exterior) >= WEB - HUNDREDTH, f"a hole {ring.distance(part.exterior)} mm from the edge")
        for other in part.interiors:
            if other is not hole and Polygon(other) != ring:
                check(ring.distance(Polygon(other)) >= WEB - HUNDREDTH, "two holes closer than the web")

    # The kerf: every contour half of it into the scrap, corners mitred (shapely's mitre join).
    kerf = parts_of(dxf_paths(kerf_base + ".dxf"), "kerf")
    kerf.sort(key=lambda p: p.bounds[0])
    check(len(kerf) == len(parts), f"{len(kerf)} parts with the kerf, {len(parts)} without")
    for plain, cut in zip(parts, kerf):
        check(abs(cut.bounds[0] - (plain.bounds[0] - 0.1)) < 1e-9, f"kerf: begins at {cut.bounds[0]}")
        grown = plain.buffer(0.1, join_style=2, mitre_limit=2)
        off = grown.symmetric_difference(cut).area
        check(off < 0.01 * plain.length * 0.1 + 0.05, f"kerf: {off} mm² off the grown contour")
        check(len(cut.interiors) == len(plain.interiors), "kerf: a hole lost")
    # The notch corners stay square: each notch's bottom corners come back half the kerf inside it.
    for u in notches:
        (x0, skin), (_, bottom) = u[0], u[1]
        x1 = u[3][0]
        inward = 0.1 if x1 > x0 else -0.1
        y = bottom + (0.1 if bottom < skin else -0.1)
        for corner in ((x0 + inward, y), (x1 - inward, y)):
            near = min(Polygon(p.exterior).exterior.distance(Polygon([corner] * 3).centroid) for p in kerf)
            check(near < 1e-6, f"kerf: no square corner at {corner}")


def check_sheets(cli, work):
    base = os.path.join(work, "panel")
    result = run(cli, ["--root", "150", "--tip", "120", "--count", "4"] + RIB +
                 ["--out", base, "--parts", "--holes", "--inset-planking", "--kerf", "0.2", "--sheet", "120x300",
                  "--gap", "2"])
    sheets = sorted(f for f in os.listdir(work) if f.startswith("panel-sheet-") and f.endswith(".dxf"))
    check(len(sheets) >= 1, "no sheet written")
    count = 0
    for name in sheets:
        paths = dxf_paths(os.path.join(work, name))
        parts = parts_of(paths, name)
        count += len(parts)
        edge = [points for layer, points, closed in paths if layer == "SHEET"][0]
        sheet = Polygon(edge)
        for i, a in enumerate(parts):
            check(a.exterior.distance(sheet.exterior) >= 2 - HUNDREDTH and sheet.contains(a),
                  f"{name}: a part nearer the edge than the gap")
            for b in parts[i + 1:]:
                check(a.distance(b) >= 2 - HUNDREDTH, f"{name}: two parts {a.distance(b)} mm apart")
        check(not any(layer in ("OUTLINE", "SPAR", "CUT") for layer, points, closed in paths),
              f"{name}: lines of the line form on a sheet of parts")
    # Five ribs, each with its aileron part.
    check(count == 10, f"{count} parts on the sheets: {result.stderr}")
    check("the lightening holes save" in result.stderr, "no note of the weight saved")


def main():
    cli, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check_rib(cli, work)
    check_sheets(cli, work)
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print("parts checked")


if __name__ == "__main__":
    main()
