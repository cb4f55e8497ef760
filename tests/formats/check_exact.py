#!/usr/bin/env python3
"""Checks the cut files' geometry against a second construction made here with shapely.

For each rib, the section's points (as ribnest-cli reads them, --coordinates) are scaled to the chord
here; then, independently of the program's own code:
- the cuts are vertical lines at x = L and x = C - A, from the outline's topmost to its lowest
  crossing there (shapely's intersection of the outline with the line);
- each sheet's seat lies at its thickness from the skin it covers (shapely's distance from the skin's
  line, sampled along the seat), with a vertical step at each end of its range;
- each notch's front wall stands at its place (C/6, C/3, 7C/12, C/3 below, or a free spar's place),
  its rear wall its width behind, its bottom its depth from the skin's crossing at the front wall,
  deeper by the sheet over it where the range of a laid sheet on its skin holds the front wall;
- the parts are the outline between the cuts less the notches, each an open rectangle past the skin,
  and less each inset sheet's band, the skin's line grown by the thickness (shapely's buffer, 256
  segments a circle) within the sheet's range; every part the program wrote is valid and its
  boundary within 0.01 mm of this one, both ways (every vertex of each, and the middle of every edge,
  to the other's boundary); at the tip of a wedge sharper than 30 degrees, where an edge within
  0.01 mm moves the tip along the other edge by 0.01 mm over the sine of the angle, by that much.
The cases: NACA sections computed here at many points, a flat plate, a circle-like section, with
sheets of 1, 1.5 and 2 mm, the front sheets' end moved, free spars under each sheet. With an
archive of real airfoil files given, every file of it at 200 mm with every option, free spars under
each sheet, inset sheets 1.5 mm thick, in one pass; it prints how long that took.

Usage: check_exact.py CLI WORK_FOLDER [AIRFOIL_ARCHIVE]
"""
import math
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tarfile
import time
import xml.etree.ElementTree as ET

from shapely.geometry import LineString, MultiPolygon, Point, Polygon, box
from shapely.ops import unary_union

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from checks import check, failures, naca4, parts_of  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
TOLERANCE = 0.01 + 1e-6  # mm
BIG = 1e4
SPARS = {"3x3": (3, 3), "4x4": (4, 4), "5x5": (5, 5), "2x5": (2, 5)}
LISTED = [(1 / 6, False), (1 / 3, False), (7 / 12, False), (1 / 3, True)]


# ---- Sections computed here ----

def flat_plate(thickness):
    """A plate of that thickness (a share of the chord) with a square nose."""
    h = thickness / 2
    return [(1, h)] + [(x / 20, h) for x in range(19, -1, -1)] + [(0, 0)] + [(x / 20, -h) for x in range(0, 21)]


def circle_like(n):
    """An ellipse from the trailing edge over the top round the nose: a section of constant curvature
    ratio whose parallel curves are far from straight."""
    return [(0.5 + 0.5 * math.cos(2 * math.pi * k / n), 0.12 * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]


def dat_text(points):
    return "".join(f"{x:.7f} {y:.7f}\n" for x, y in points)


# ---- The program's files ----

def run(cli, args):
    result = subprocess.run([cli] + args, capture_output=True, text=True)
    return result


def coordinates(path):
    """The points of the coordinate text the program used."""
    points = []
    for line in open(path, encoding="latin-1").read().replace("\r", "").split("\n"):
        fields = line.split()
        if len(fields) >= 2:
            points.append((float(fields[0]), float(fields[1])))
    return points


def true_scale_paths(path):
    """(layer, [(x, y)], closed) of a true-scale SVG, in mm, y downward."""
    root = ET.parse(path).getroot()
    paths = []
    for group in root.findall(f"{SVG_NS}g"):
        for element in group.findall(f"{SVG_NS}path"):
            data = element.get("d")
            numbers = [float(n) for n in re.findall(r"-?[\d.]+", data)]
            paths.append((group.get("id"), list(zip(numbers[0::2], numbers[1::2])), data.endswith("Z")))
    return paths


# ---- The second construction ----

def scaled(points, chord):
    top = max(y for _, y in points)
    return [(x * chord, (top - y) * chord) for x, y in points]


def skins(outline):
    """Upper and lower skin lines from the nose to the trailing edge; the nose is the point farthest
    from the middle of the first and last points."""
    mx, my = (outline[0][0] + outline[-1][0]) / 2, (outline[0][1] + outline[-1][1]) / 2
    nose = max(range(len(outline)), key=lambda i: (math.hypot(outline[i][0] - mx, outline[i][1] - my), -i))
    first, second = outline[:nose + 1][::-1], outline[nose:]
    mean = lambda pts: sum(y for _, y in pts) / len(pts)  # noqa: E731
    return (first, second) if mean(first) <= mean(second) else (second, first)


def crossing(polygon, x):
    """The topmost and lowest y of the outline at x, or None."""
    cut = polygon.boundary.intersection(LineString([(x, -BIG), (x, BIG)]))
    ys = [c[1] for g in getattr(cut, "geoms", [cut]) for c in getattr(g, "coords", [])]
    return (min(ys), max(ys)) if ys else None


class Rib:
    """The rib as constructed here from the options it was given."""

    def __init__(self, points, o):
        self.o = o
        c = o["chord"]
        self.outline = scaled(points, c)
        self.polygon = Polygon(self.outline).buffer(0)
        self.upper, self.lower = skins(self.outline)
        xs = [p[0] for p in self.outline]
        self.min_x, self.max_x = min(xs), max(xs)
        le = o.get("le", 5)
        aileron = o.get("aileron", 20)
        self.le = le if le > 0 else None
        self.aileron = c - aileron if aileron > 0 else None
        front_end = o.get("to", c / 3)
        self.front_end_moved = "to" in o
        self.front = (le if le > 0 else self.min_x - 10, front_end)
        self.rear = (front_end + 3, self.aileron if self.aileron is not None else self.max_x + 10)
        t = o.get("t", 1)
        self.sheets = []  # (skin, from, to, thickness, name)
        if self.aileron is not None and o.get("aileron_sheet") and len(self.upper) >= 2:
            self.sheets.append((self.upper, self.aileron, self.max_x + 10, o["aileron_sheet"], "aileron"))
        for name, skin, (a, b) in (("front_upper", self.upper, self.front), ("rear", self.upper, self.rear),
                                   ("front_lower", self.lower, self.front)):
            if o.get(name) and len(skin) >= 2:
                self.sheets.append((skin, a, b, t, name))
        self.notches = []  # (front x, width, depth, lower)
        if self.aileron is not None:
            for k, size in enumerate(o.get("spars", [None] * 4)):
                if size:
                    share, lower = LISTED[k]
                    w, d = SPARS[size]
                    self.notches.append((c * share, w, d, lower, k + 1))
        for at, w, d, lower in o.get("free", []):
            self.notches.append((at * c if at < 1 else at, w, d, lower, 0))

    def sheet_over(self, x, lower, listed):
        o = self.o
        if listed and not self.front_end_moved:
            return [None, "front_upper", "front_upper", "rear", "front_lower"][listed] if o.get(
                [None, "front_upper", "front_upper", "rear", "front_lower"][listed]) else None
        in_front = self.front[0] <= x <= self.front[1]
        if lower:
            return "front_lower" if in_front and o.get("front_lower") else None
        if in_front and o.get("front_upper"):
            return "front_upper"
        if self.rear[0] <= x <= self.rear[1] and o.get("rear"):
            return "rear"
        return None

    def notch_shapes(self):
        """(front x, rear x, skin y at the front wall, bottom y, lower) of each notch that meets the rib."""
        t = self.o.get("t", 1)
        result = []
        for x, w, d, lower, listed in self.notches:
            at = crossing(self.polygon, x)
            if at is None:
                continue
            skin = at[1] if lower else at[0]
            depth = d + (t if self.sheet_over(x, lower, listed) else 0)
            result.append((x, x + w, skin, skin - depth if lower else skin + depth, lower))
        return result

    def band(self, sheet):
        skin, a, b, thick, _ = sheet
        return LineString(skin).buffer(thick, resolution=64).intersection(self.polygon).intersection(
            box(a, -BIG, b, BIG))

    def parts(self, inset):
        removed = [box(f, min(bottom, -BIG if not lower else BIG), r, max(bottom, -BIG if not lower else BIG))
                   for f, r, skin, bottom, lower in self.notch_shapes()]
        if inset:
            removed += [self.band(s) for s in self.sheets]
        removed = unary_union(removed)
        left = self.le if self.le is not None else -BIG
        right = self.aileron if self.aileron is not None else BIG
        regions = [self.polygon.intersection(box(left, -BIG, right, BIG))]
        if self.aileron is not None:
            regions.append(self.polygon.intersection(box(self.aileron, -BIG, BIG, BIG)))
        pieces = []
        for region in regions:
            # Opened by a micrometre: shapely's difference leaves spikes of no width where a sheet's
            # band meets the skin at a shallow angle.
            shaped = region.difference(removed).buffer(-0.001, join_style=2).buffer(0.001, join_style=2)
            pieces += [g for g in getattr(shaped, "geoms", [shaped]) if g.area >= 1]
        return pieces


# ---- Comparison ----

def boundary_points(geometry):
    """Every vertex of the boundary and the middle of every edge."""
    points = []
    for ring in [geometry.exterior] + list(geometry.interiors):
        coords = list(ring.coords)
        for a, b in zip(coords, coords[1:]):
            points.append(a)
            points.append(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2))
    return points


def sharp_tips(geometry):
    """(vertex, angle) of every corner of the boundary sharper than 30 degrees."""
    tips = []
    for ring in [geometry.exterior] + list(geometry.interiors):
        coords = list(ring.coords)[:-1]
        for i, b in enumerate(coords):
            a, c = coords[i - 1], coords[(i + 1) % len(coords)]
            u, v = (a[0] - b[0], a[1] - b[1]), (c[0] - b[0], c[1] - b[1])
            lu, lv = math.hypot(*u), math.hypot(*v)
            if lu and lv:
                angle = math.acos(max(-1, min(1, (u[0] * v[0] + u[1] * v[1]) / (lu * lv))))
                if angle < math.radians(30):
                    tips.append((b, angle))
    return tips


def worst_excess(points, geometry, tips):
    """The largest distance of the points from the geometry's boundary, over its tolerance: 0.01 mm, and
    at a wedge's tip 0.01 mm over the sine of its angle, since an edge within 0.01 mm of its place
    moves the tip where it meets the other edge along that edge by as much."""
    boundary = geometry.boundary
    worst = 0
    if geometry.is_empty:
        return max((math.inf for _ in points), default=0)
    for p in points:
        tolerance = TOLERANCE
        for q, angle in tips:
            if math.hypot(p[0] - q[0], p[1] - q[1]) < 0.2:
                tolerance = max(tolerance, TOLERANCE / math.sin(angle))
        worst = max(worst, boundary.distance(Point(p)) * TOLERANCE / tolerance)
    return worst


def compare_parts(rib, paths, inset, where, fast=False):
    """The wood the parts hold against the second construction's. Where two pieces meet across less
    than a hundredth, one construction may join them and the other not: the wood is compared whole."""
    written = parts_of(paths, where)
    wanted = rib.parts(inset)
    for part in written:
        check(part.is_valid, f"{where}: a part that is not a valid polygon")
    wood, wanted_wood = unary_union(written), unary_union(wanted)
    check(abs(wood.area - wanted_wood.area) < 0.05 * max(1, wood.length),
          f"{where}: {wood.area:.2f} mm² of wood, the second construction {wanted_wood.area:.2f}")
    if fast:
        # The same bound, quicker: where the two edges are within 0.01 mm of each other, the wood
        # that only one of them holds is nowhere wider than that, and no disc of half of it fits.
        if wood.symmetric_difference(wanted_wood).buffer(-TOLERANCE / 2).is_empty:
            return None
    worst = 0
    for a, b in ((wood, wanted_wood), (wanted_wood, wood)):
        for piece in getattr(a, "geoms", [a]):
            tips = sharp_tips(piece) + [t for g in getattr(b, "geoms", [b]) for t in sharp_tips(g)]
            worst = max(worst, worst_excess(boundary_points(piece), b, tips))
    check(worst <= TOLERANCE, f"{where}: a part's edge is {worst:.4f} mm from the second construction")
    return worst


def compare_lines(rib, paths, where, samples=400):
    worst = 0

    def near(value, wanted, what):
        nonlocal worst
        worst = max(worst, abs(value - wanted))
        check(abs(value - wanted) <= TOLERANCE, f"{where}: {what} at {value:.4f}, not {wanted:.4f}")

    cuts = sorted((p for layer, p, _ in paths if layer == "CUT"), key=lambda p: p[0][0])
    wanted_cuts = [x for x in (rib.le, rib.aileron) if x is not None and crossing(rib.polygon, x)]
    check(len(cuts) == len(wanted_cuts), f"{where}: {len(cuts)} cuts, not {len(wanted_cuts)}")
    for line, x in zip(cuts, wanted_cuts):
        top, bottom = crossing(rib.polygon, x)
        for p in line:
            near(p[0], x, "a cut's x")
        near(min(p[1] for p in line), top, "a cut's upper end")
        near(max(p[1] for p in line), bottom, "a cut's lower end")

    notches = [p for layer, p, _ in paths if layer == "SPAR"]
    wanted = rib.notch_shapes()
    check(len(notches) == len(wanted), f"{where}: {len(notches)} notches, not {len(wanted)}")
    for u in notches:
        front = min(wanted, key=lambda n: abs(n[0] - u[0][0]) + abs(n[2] - u[0][1]))
        x0, x1, skin, bottom, lower = front
        near(u[0][0], x0, "a notch's front wall")
        near(u[0][1], skin, "a notch's front wall's skin end")
        near(u[1][1], bottom, "a notch's bottom")
        near(u[3][0], x1, "a notch's rear wall")

    # The seats: every point of a PLANKING line lies a laid sheet's thickness from that sheet's skin,
    # within the sheet's range, except on the steps at the ranges' ends and where the rib is thinner
    # than the sheet (the seat is the other skin there). Seats that meet are one line in the file.
    seats = [LineString(p) for layer, p, _ in paths if layer == "PLANKING"]
    skins = {id(skin): LineString(skin) for skin in (rib.upper, rib.lower) if len(skin) >= 2}
    boundary = rib.polygon.boundary
    seen = {sheet[4]: 0 for sheet in rib.sheets}
    for seat in seats:
        for k in range(samples):
            p = seat.interpolate(k / (samples - 1), normalized=True)
            if boundary.distance(p) < 0.02:
                continue
            offs = [(abs(skins[id(skin)].distance(p) - thick), name) for skin, a, b, thick, name in rib.sheets
                    if a + 0.05 < p.x < b - 0.05]
            if not offs:
                continue  # a step at a range's end
            off, name = min(offs)
            seen[name] += 1
            worst = max(worst, off)
            check(off <= TOLERANCE, f"{where}: a seat point {off:.4f} mm off its sheet's thickness at x {p.x:.2f}")
    for sheet in rib.sheets:
        skin, a, b, thick, name = sheet
        # A sheet over wood all thinner than itself takes it all and leaves no seat.
        wood = rib.polygon.intersection(box(a, -BIG, b, BIG)).difference(rib.band(sheet))
        check(seen[name] > 0 or wood.area < 1, f"{where}: no seat for the {name} sheet")
    return worst


def check_rib(cli, folder, name, points_text, o, inset=True, fast=False):
    """Runs the program for one rib, lines and parts, and compares both with the second construction."""
    os.makedirs(folder, exist_ok=True)
    dat = os.path.join(folder, name + ".dat")
    with open(dat, "w") as f:
        f.write(points_text)
    args = ["--dat", dat, "--root", f"{o['chord']:g}", "--coordinates", os.path.join(folder, name + ".txt")]
    if "le" in o:
        args += ["--le-cut", f"{o['le']:g}"]
    if "aileron" in o:
        args += ["--aileron-cut", f"{o['aileron']:g}"]
    for k, size in enumerate(o.get("spars", [])):
        if size:
            args += [f"--spar{k + 1}", size]
    for at, w, d, lower in o.get("free", []):
        place = f"{at * 100:g}%" if at < 1 else f"{at:g}mm"
        args += ["--spar", f"{place}:{w:g}x{d:g}" + (":lower" if lower else "")]
    for flag in ("front_upper", "rear", "front_lower"):
        if o.get(flag):
            args.append("--" + flag.replace("_", "-"))
    if o.get("aileron_sheet"):
        args += ["--aileron-planking", str(o["aileron_sheet"])]
    if "t" in o:
        args += ["--sheeting", f"{o['t']:g}"]
    if "to" in o:
        args += ["--sheeting-to", f"{o['to']:g}mm"]
    lines = os.path.join(folder, name + "-lines")
    parts = os.path.join(folder, name + "-parts")
    ran = run(cli, args + ["--out", lines, "--svg-mm"])
    if ran.returncode != 0:
        return None, ran.stderr
    run(cli, args + ["--out", parts, "--svg-mm", "--parts"] + (["--inset-planking"] if inset else []))
    rib = Rib(coordinates(os.path.join(folder, name + ".txt")), o)
    worst_lines = compare_lines(rib, true_scale_paths(lines + ".mm.svg"), name, 60 if fast else 400)
    worst_parts = compare_parts(rib, true_scale_paths(parts + ".mm.svg"), inset, name, fast)
    return max(worst_lines, worst_parts or 0), ""


ALL = dict(spars=["3x3", "4x4", "5x5", "2x5"], front_upper=True, rear=True, front_lower=True, aileron_sheet=2)
CASES = [
    ("naca2412-t1", naca4("2412", 120), dict(chord=200, **ALL)),
    ("naca2412-t15", naca4("2412", 120), dict(chord=200, t=1.5, **ALL)),
    ("naca4415-t2", naca4("4415", 150), dict(chord=180, t=2, le=6, aileron=30, **ALL)),
    ("naca0012-moved-end", naca4("0012", 100),
     dict(chord=160, t=1.5, to=62, free=[(0.25, 6, 3, False), (0.5, 4, 3, False), (0.2, 3, 3, True)], **ALL)),
    ("naca6409-free-under-each", naca4("6409", 140),
     dict(chord=150, t=1.5, free=[(0.2, 5, 3, False), (0.6, 5, 3, False), (0.25, 4, 2, True), (0.9, 3, 2, False)],
          front_upper=True, rear=True, front_lower=True)),
    ("flat-plate", flat_plate(0.06), dict(chord=120, t=1.5, **ALL)),
    ("circle-like", circle_like(160), dict(chord=100, t=2, to=40, **ALL)),
    ("guides-not-inset", naca4("2412", 120), dict(chord=200, t=1.5, inset=False, **ALL)),
]


def collection_case(args):
    cli, folder, name, text = args
    o = dict(chord=200, t=1.5, free=[(0.2, 4, 2, False), (0.55, 4, 2, False), (0.25, 4, 2, True)], **ALL)
    failures.clear()
    try:
        worst, refused = check_rib(cli, os.path.join(folder, name[:2]), name.replace(".dat", ""), text, o,
                                   fast=True)
    except Exception as error:  # a geometry the second construction cannot take is a failure too
        return name, None, [f"{name}: {error!r}"]
    return name, worst, list(failures) if worst is not None else []


def check_collection(cli, work, archive):
    folder = os.path.join(work, "collection")
    os.makedirs(folder)
    texts = []
    with tarfile.open(archive) as tar:
        for member in tar.getmembers():
            if member.isfile() and member.name.endswith(".dat"):
                texts.append((os.path.basename(member.name), tar.extractfile(member).read().decode("latin-1")))
    start = time.monotonic()
    with multiprocessing.Pool() as pool:
        results = pool.map(collection_case, [(cli, folder, n, t) for n, t in sorted(texts)], chunksize=8)
    seconds = time.monotonic() - start
    checked = [(n, w) for n, w, _ in results if w is not None]
    for name, _, found in results:
        # One line a file: the first fault found and how many more.
        if found:
            failures.append(found[0] + (f" (and {len(found) - 1} more)" if len(found) > 1 else ""))
    worst = max((w for _, w in checked), default=0)
    print(f"collection: {len(checked)} of {len(texts)} files built and checked in {seconds:.1f} s, "
          f"the farthest line {worst:.4f} mm from the second construction")


def main():
    cli, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, points, o in CASES:
        inset = o.pop("inset", True)
        worst, refused = check_rib(cli, os.path.join(work, name), name, dat_text(points), o, inset)
        check(worst is not None, f"{name}: refused: {refused}")
        if worst is not None:
            print(f"{name}: within {worst:.4f} mm")
    # The real files once, in the C locale: the suite's runs in other locales look at numbers, and the
    # table above shows them the same geometry.
    if len(sys.argv) > 3 and os.path.exists(sys.argv[3]) and os.environ.get("LC_ALL", "C") in ("C", ""):
        check_collection(cli, work, sys.argv[3])
    for failure in failures[:200]:
        print("FAILED:", failure)
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)


if __name__ == "__main__":
    main()
