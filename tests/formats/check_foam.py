#!/usr/bin/env python3
"""Reads ribnest-cli's foam core programs (--gcode) back and rebuilds the wire at both faces.

For a table of panels (straight, tapered, swept with washout, blended sections; units and inverse
time; other axis letters), each program's tower coordinates are carried back along the straight
wire to the root and the tip face, and each face is held against its own section, placed here from
the airfoil points this script wrote (scaled, set back by the sweep, turned nose-down by the washout
about its 25 % point), grown by half its kerf with shapely: every point of the cut within 0.01 mm
of that outline, the cut's first point behind the trailing edge and its middle one ahead of the nose
in one frame for both faces, each surface's points at the same fractions of its length, every axis
from 0 and within its travel, F as the issue gives it. Then the refusals, each by its exit status and
message, the [foam] table's faults by file, line and key, and --save-project read back.

Usage: check_foam.py CLI WORK_FOLDER
"""
import math
import os
import re
import shutil
import subprocess
import sys

from shapely.geometry import LineString, Point, Polygon

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from checks import check, failures, naca4  # noqa: E402

TOLERANCE = 0.01 + 1e-9


def naca(code, n=60):
    """A closed NACA 4-digit section, trailing edge over the top to the nose and back underneath, on
    the chord line exactly: the nose at (0, 0), the trailing edge at (1, 0)."""
    points = [(round(x, 7), round(y, 7)) for x, y in naca4(code, n)]
    points[0], points[-1], points[n] = (1.0, 0.0), (1.0, 0.0), (0.0, 0.0)
    return points


def write_dat(path, name, points):
    with open(path, "w") as f:
        f.write(name + "\n" + "".join(f" {x:.7f} {y:.7f}\n" for x, y in points))


# name, panels (span, tip chord, sweep, washout, tip section or None), root chord, root section, [foam]
CASES = [
    ("straight", [(600, 200, 0, 0, None)], 200, "2412", {"towers": 1000, "root_at": 200}),
    ("tapered", [(600, 150, 0, 0, None)], 250, "2412", {"towers": 1000, "root_at": 100, "kerf": 1.2}),
    ("swept-washout", [(550, 140, 60, 3, None)], 220, "2412",
     {"towers": 1000, "root_at": 150, "feed_mode": "inverse-time", "axes": "XYZA", "points": 120}),
    ("blended", [(300, 220, 0, 0, None), (450, 130, 45, 2.5, "0009")], 220, "2412",
     {"towers": 1000, "root_at": 80, "feed_mode": "inverse-time", "kerf": 0.8, "lead_in": 20}),
]
DEFAULTS = {"axes": "XYUV", "feed": 250, "feed_mode": "units", "kerf": 1.0, "points": 150, "lead_in": 15,
            "travel": "900x300"}


def toml_value(v):
    return f'"{v}"' if isinstance(v, str) else str(v)


def project_text(root_chord, root_dat, panels, foam, mirror=False):
    text = f'name = "core test"\nairfoil = "{root_dat}"\nroot_chord = {root_chord}\nmirror = {str(mirror).lower()}\n'
    for span, tip, sweep, washout, dat in panels:
        text += f"\n[[panel]]\nspan = {span}\nribs = 4\ntip_chord = {tip}\nsweep = {sweep}\nwashout = {washout}\n"
        if dat:
            text += f'airfoil = "{dat}"\n'
    if foam is not None:
        text += "\n[foam]\n" + "".join(f"{k} = {toml_value(v)}\n" for k, v in foam.items())
    return text


def run(cli, args):
    return subprocess.run([cli] + args, capture_output=True, text=True)


WORD = re.compile(r"([A-Z])(-?\d+(?:\.\d+)?)")


def read_program(path, axes):
    """The G1 moves as (line number, {letter: value}), and the program's other lines."""
    moves, others = [], []
    for number, line in enumerate(open(path).read().splitlines(), 1):
        if line.startswith("("):
            check(line.endswith(")") and line.count("(") == 1 and line.count(")") == 1, f"{path}:{number}: comment")
            continue
        if line.startswith("G1 "):
            words = dict(WORD.findall(line[3:]))
            check(" ".join(f"{k}{v}" for k, v in WORD.findall(line[3:])) == line[3:], f"{path}:{number}: {line}")
            check(all(a in words for a in axes), f"{path}:{number}: not every axis moves: {line}")
            moves.append((number, {k: float(v) for k, v in words.items()}))
        else:
            others.append(line)
    return moves, others


def placed(points, chord, sweep, washout):
    """The section in the program's frame before its origin: x forward from the root's leading edge, y up."""
    a = math.radians(washout)
    pivot = (-(sweep + chord / 4), 0.0)
    out = []
    for x, y in points:
        px, py = -(sweep + x * chord) - pivot[0], y * chord - pivot[1]  # from the 25 % point, x forward
        # Nose-down: the nose, ahead of the pivot, goes down (a turn clockwise).
        out.append((pivot[0] + px * math.cos(a) + py * math.sin(a), pivot[1] - px * math.sin(a) + py * math.cos(a)))
    return out


def unit(dx, dy):
    length = math.hypot(dx, dy)
    return dx / length, dy / length


def check_core(where, program, section_root, section_tip, panel, root_chord, foam):
    span, tip_chord, sweep, washout, _ = panel
    axes, points = foam["axes"], foam["points"]
    moves, others = read_program(program, axes)
    check(others[:5] == ["G21", "G90", "G93" if foam["feed_mode"] == "inverse-time" else "G94", "G64 P0.05", "M3"],
          f"{where}: opening lines {others[:5]}")
    check(others[5:] == ["M5", "M30"], f"{where}: closing lines {others[5:]}")
    said = re.search(r"the nose on line (\d+)\)", open(program).read())
    check(said and int(said.group(1)) == moves[points + 2][0], f"{where}: the header's nose line {said and said.group(0)}")
    check(len(moves) == 2 * points + 6, f"{where}: {len(moves)} moves for {points} points a surface")
    W, a, b = foam["towers"], foam["root_at"], span
    tower = [((m[axes[0]], m[axes[1]]), (m[axes[2]], m[axes[3]])) for _, m in moves]
    values = [v for left, right in tower for v in left + right]
    check(min(values) == 0 and max(v for (lx, _), (rx, _) in tower for v in (lx, rx)) <= 900
          and max(v for (_, ly), (_, ry) in tower for v in (ly, ry)) <= 300, f"{where}: axes beyond 0 to the travel")
    check(tower[-1] == ((0, 0), (0, 0)), f"{where}: the program does not end at the start")
    # The wire carried back from the towers to the faces.
    faces = {"root": a / W, "tip": (a + b) / W}
    rebuilt = {face: [(l[0] + s * (r[0] - l[0]), l[1] + s * (r[1] - l[1])) for l, r in tower] for face, s in faces.items()}
    start = (0.0, 0.0)  # before the first move
    sections = {"root": placed(section_root, root_chord, 0, 0), "tip": placed(section_tip, tip_chord, sweep, washout)}
    perimeter = {f: Polygon(s).exterior.length for f, s in sections.items()}
    longer = max(perimeter.values())
    kerf = {f: foam["kerf"] * min(3, longer / perimeter[f]) for f in sections}
    shift = None
    fractions = {}
    for face in ("root", "tip"):
        section = sections[face]
        outline = Polygon(section).exterior
        nose = section[len(section) // 2]
        edge = ((section[0][0] + section[-1][0]) / 2, (section[0][1] + section[-1][1]) / 2)
        back = unit(edge[0] - nose[0], edge[1] - nose[1])
        half = kerf[face] / 2
        tail = (edge[0] + half * back[0], edge[1] + half * back[1])
        head = (nose[0] - half * back[0], nose[1] - half * back[1])
        path = rebuilt[face]
        # One frame for both faces: the root's trailing edge point gives the shift, the tip's must agree.
        if shift is None:
            shift = (path[2][0] - tail[0], path[2][1] - tail[1])
        at = lambda p: (p[0] - shift[0], p[1] - shift[1])  # noqa: E731
        cut = [at(p) for p in path[2:2 * points + 3]]
        check(math.dist(cut[0], tail) <= TOLERANCE, f"{where}: {face}: the cut begins {math.dist(cut[0], tail):.4f} mm "
              "from the point behind its trailing edge")
        nearest = min(range(len(cut)), key=lambda i: math.dist(cut[i], head))
        check(nearest == points and math.dist(cut[points], head) <= TOLERANCE,
              f"{where}: {face}: the nose point is move {nearest}, {math.dist(cut[nearest], head):.4f} mm off")
        worst = max(abs(outline.distance(Point(p)) - half) for p in cut)
        check(worst <= TOLERANCE, f"{where}: {face}: a point {worst:.4f} mm off the section grown by half its kerf")
        entry = at(path[1])
        check(math.dist(entry, (tail[0] + foam["lead_in"] * back[0], tail[1] + foam["lead_in"] * back[1])) <= TOLERANCE,
              f"{where}: {face}: the entry is not lead_in behind the trailing edge")
        # Up from the start and forward level with the entry, out the same way.
        check(path[0][0] == 0 and path[0][1] == path[1][1] and path[-3] == path[1] and path[-2] == path[0] and path[-1] == (0, 0),
              f"{where}: {face}: the lead-in and lead-out {path[:2]}, {path[-3:]}")
        # The fractions of each surface's length along shapely's own offset outline.
        grown = Polygon(section).buffer(half, resolution=256).exterior
        total = grown.length
        origin = grown.project(Point(cut[0]))
        forward = (grown.project(Point(cut[1])) - origin) % total < total / 2
        along = [((grown.project(Point(p)) - origin) * (1 if forward else -1)) % total for p in cut]
        along[-1] = total
        upper = along[points]
        fractions[face] = [d / upper for d in along[:points + 1]] + [(d - upper) / (total - upper) for d in along[points + 1:]]
        expected = [i / points for i in range(points + 1)] + [j / points for j in range(1, points + 1)]
        off = max(abs(f - e) for f, e in zip(fractions[face], expected))
        check(off <= 2e-4, f"{where}: {face}: a point {off:.5f} of its surface from its fraction")
    kerfs = dict(kerf)
    if foam["feed_mode"] == "inverse-time":
        worst = 0
        for i in range(1, len(moves)):
            segment = max(math.dist(rebuilt[f][i], rebuilt[f][i - 1]) for f in faces)
            worst = max(worst, abs(moves[i][1]["F"] * segment / foam["feed"] - 1))
        first = max(math.dist(rebuilt[f][0], start) for f in faces)
        worst = max(worst, abs(moves[0][1]["F"] * first / foam["feed"] - 1))
        check(worst <= 2e-3, f"{where}: an F off feed over the longer face segment by {worst:.5f}")
    else:
        check(moves[0][1].get("F") == foam["feed"] and all("F" not in m for _, m in moves[1:]),
              f"{where}: units mode gives F once, on the first move")
    return kerfs


def svg_layers(path):
    """Each layer's paths of a true-scale SVG, as lists of (x, y) in mm."""
    layers = {}
    for layer, body in re.findall(r'<g id="(\w+)"[^>]*>(.*?)</g>', open(path).read(), re.S):
        layers[layer] = [[tuple(map(float, p.split())) for p in re.findall(r"[ML]([-\d.]+ [-\d.]+)", d)]
                         for d in re.findall(r'<path d="([^"]*)"', body)]
    return layers


def check_template(where, svg, section, kerf):
    """The template's cut line is the section grown by half the kerf, turned half round (leading edge
    left, y down), within 0.01 mm; twenty ticks, one at every tenth of each surface."""
    layers = svg_layers(svg)
    outline = [p for path in layers.get("OUTLINE", []) for p in path]
    turned = Polygon([(-x, -y) for x, y in section])
    grown = turned.buffer(kerf / 2, resolution=256)
    if not check(outline, f"{where}: no outline"):
        return
    # The drawing's own box: the grown section's bounds give the shift.
    dx = min(x for x, _ in outline) - grown.bounds[0]
    dy = min(y for _, y in outline) - grown.bounds[1]
    worst = max(abs(turned.exterior.distance(Point(x - dx, y - dy)) - kerf / 2) for x, y in outline)
    check(worst <= TOLERANCE, f"{where}: the template's line lies {worst:.4f} mm off the section grown by its kerf")
    ticks = [p for p in layers.get("LABEL", []) if len(p) == 2 and math.dist(*p) > 3.9]
    check(len(ticks) == 20, f"{where}: {len(ticks)} ticks")


def check_cores(cli, work):
    for name, panels, root_chord, root_code, foam_keys in CASES:
        folder = os.path.join(work, name)
        os.makedirs(folder)
        write_dat(os.path.join(folder, "root.dat"), "NACA " + root_code, naca(root_code))
        sections = [naca(root_code)]
        tips = []
        for i, panel in enumerate(panels):
            if panel[4]:
                dat = f"tip{i + 1}.dat"
                write_dat(os.path.join(folder, dat), "NACA " + panel[4], naca(panel[4]))
                tips.append(dat)
                sections.append(naca(panel[4]))
            else:
                tips.append(None)
                sections.append(sections[-1])
        foam = dict(DEFAULTS, **foam_keys)
        project = os.path.join(folder, "wing.toml")
        open(project, "w").write(project_text(root_chord, "root.dat",
                                              [p[:4] + (t,) for p, t in zip(panels, tips)], foam_keys))
        base = os.path.join(folder, "w")
        result = run(cli, ["--project", project, "--out", base, "--gcode", "--foam-templates", "--quiet"])
        if not check(result.returncode == 0, f"{name}: exit status {result.returncode}: {result.stderr}"):
            continue
        listed = open(base + ".files").read().split()
        for p, panel in enumerate(panels):
            program = f"{base}-core-{p + 1}.gcode"
            check(os.path.basename(program) in listed, f"{name}: {program} is not in w.files")
            kerfs = check_core(f"{name} core {p + 1}", program, sections[p], sections[p + 1], panel, root_chord, foam)
            for face, section, chord, sweep, washout in (("root", sections[p], root_chord if p == 0 else panels[p - 1][1], 0, 0),
                                                        ("tip", sections[p + 1], panel[1], panel[2], panel[3])):
                svg = f"{base}-core-{p + 1}-{face}.svg"
                check(os.path.basename(svg) in listed, f"{name}: {svg} is not in w.files")
                check_template(f"{name} core {p + 1} {face}", svg, placed(section, chord, sweep, washout), kerfs[face])
        pdf = subprocess.run(["qpdf", "--check", base + "-cores.pdf"], capture_output=True, text=True)
        check(pdf.returncode == 0 and "w-cores.pdf" in listed, f"{name}: w-cores.pdf: {pdf.stdout[-200:]}")
        # The same wing written again gives the same bytes; read back from --save-project too.
        saved = os.path.join(folder, "saved.toml")
        again = run(cli, ["--project", project, "--out", base + "2", "--gcode", "--quiet", "--save-project", saved])
        check(again.returncode == 0 and "[foam]" in open(saved).read(), f"{name}: --save-project {again.stderr}")
        resaved = run(cli, ["--project", saved, "--out", base + "3", "--gcode", "--quiet"])
        check(resaved.returncode == 0, f"{name}: the saved project: {resaved.stderr}")
        for p in range(len(panels)):
            first = open(f"{base}-core-{p + 1}.gcode").read()
            check(first == open(f"{base}2-core-{p + 1}.gcode").read() == open(f"{base}3-core-{p + 1}.gcode").read(),
                  f"{name}: core {p + 1} differs between runs or after --save-project")


# name, [foam] keys (None: no table), standard error's message (a pattern, from its start)
REFUSALS = [
    ("tip past the right tower", {"towers": 700, "root_at": 200},
     "ribnest-cli: panel 1: the tip face would stand 800 mm from the left tower, past the right tower at 700 mm"),
    ("beyond the horizontal travel", {"towers": 1000, "root_at": 100, "travel": "150x300"},
     "ribnest-cli: panel 1: the "),
    ("beyond the vertical travel", {"towers": 1000, "root_at": 100, "travel": "900x20"},
     "ribnest-cli: panel 1: the "),
    ("no [foam] table", None, r"ribnest-cli: the project has no \[foam\] table"),
    ("kerf out of range", {"towers": 1000, "root_at": 100, "kerf": 7}, r"ribnest-cli: wing.toml:\d+: foam.kerf: '7': a length must lie from 0 to 5 mm"),
    ("towers missing", {"root_at": 100}, r"ribnest-cli: wing.toml:\d+: foam.towers: missing"),
    ("axes twice", {"towers": 1000, "root_at": 100, "axes": "XYXV"}, r"ribnest-cli: wing.toml:\d+: foam.axes: 'XYXV'"),
    ("feed mode", {"towers": 1000, "root_at": 100, "feed_mode": "fast"}, r"ribnest-cli: wing.toml:\d+: foam.feed_mode: 'fast'"),
    ("points", {"towers": 1000, "root_at": 100, "points": 3}, r"ribnest-cli: wing.toml:\d+: foam.points: '3': a count must be a whole number"),
    ("travel", {"towers": 1000, "root_at": 100, "travel": "900"}, r"ribnest-cli: wing.toml:\d+: foam.travel: '900': a size is two lengths"),
    ("unknown key", {"towers": 1000, "root_at": 100, "speed": 3}, r"ribnest-cli: wing.toml:\d+: foam.speed: unknown key"),
]


def check_refusals(cli, work):
    folder = os.path.join(work, "refusals")
    os.makedirs(folder)
    write_dat(os.path.join(folder, "root.dat"), "NACA 2412", naca("2412"))
    for name, keys, message in REFUSALS:
        project = os.path.join(folder, "wing.toml")
        open(project, "w").write(project_text(200, "root.dat", [(600, 150, 30, 1, None)], keys))
        base = os.path.join(folder, "w")
        result = subprocess.run([cli, "--project", "wing.toml", "--out", "w", "--gcode", "--quiet"], cwd=folder,
                                capture_output=True, text=True)
        check(result.returncode == 2 and re.match(message, result.stderr),
              f"{name}: exit status {result.returncode}: {result.stderr!r}")
        check(not os.path.exists(base + "-core-1.gcode") and not os.path.exists(base + "-1.svg"),
              f"{name}: files were written")
    # A strong taper far from the right tower: the wire's lines cross before it, and the root_at the
    # refusal asks for cuts.
    strong = os.path.join(folder, "strong.toml")
    for root_at, status in ((100, 2), (None, 0)):
        text = project_text(300, "root.dat", [(400, 100, 0, 0, None)], {"towers": 1000, "root_at": root_at or at})
        open(strong, "w").write(text)
        result = run(cli, ["--project", strong, "--out", os.path.join(folder, "strong"), "--gcode", "--quiet"])
        asked = re.match(r"ribnest-cli: panel 1: the right tower would cross its zero: .* give a root_at of more than "
                         r"([\d.]+) mm", result.stderr)
        check(result.returncode == status and (asked or status == 0), f"strong taper at {root_at}: {result.stderr!r}")
        at = math.ceil(float(asked.group(1))) if asked else None
    # The travel refusals name the tower, the axis and the travel they go beyond.
    for keys, limit in (({"travel": "150x300"}, "horizontal travel of 150 mm"),
                        ({"travel": "900x20"}, "vertical travel of 20 mm")):
        open(os.path.join(folder, "wing.toml"), "w").write(
            project_text(200, "root.dat", [(600, 150, 30, 1, None)], dict({"towers": 1000, "root_at": 100}, **keys)))
        result = run(cli, ["--project", os.path.join(folder, "wing.toml"), "--out", os.path.join(folder, "w"), "--gcode"])
        check(limit in result.stderr, f"{keys}: {result.stderr!r}")


def main():
    cli, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check_cores(cli, work)
    check_refusals(cli, work)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
