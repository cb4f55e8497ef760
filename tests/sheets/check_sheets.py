#!/usr/bin/env python3
"""Checks ribnest-cli's sheets and printed templates with other programs' readers.

Sheets: every rib of the export is on exactly one sheet, with exactly the segments of its own
DXF, moved by whole hundredths and turned by 0 or 180 degrees only; every rib lies
inside its sheet at least the gap from the edges and from every other rib (shapely); the sheet
SVG's view box is the sheet, its DXF (ezdxf) holds the same lines, the sheet's edge on SHEET.
Templates: qpdf finds no fault, pdfinfo gives the paper's page size, the 100 mm bar rendered by
pdftoppm measures 100 mm within 0.2 mm, the 50 mm square 50 mm, neighbouring pages show the same
overlap, and a sheet's 600 mm edge is 600 mm in the page's own numbers. With these options the
ribs' own SVG files stay byte for byte the same, and two runs write the same bytes.

Usage: check_sheets.py CLI WORK_FOLDER
"""
import itertools
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from collections import Counter

import ezdxf
import numpy
from shapely.geometry import MultiLineString

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from checks import check, failures, hundredths  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
PANEL = ["--root", "200", "--tip", "101", "--count", "15", "--spar1", "5x5", "--spar2", "3x3", "--spar3", "4x4",
         "--spar4", "2x5", "--aileron-planking", "2", "--front-upper", "--rear", "--front-lower"]
PAGE_POINTS = {"a4": (595.276, 841.89), "letter": (612, 792), "a3": (841.89, 1190.55)}

# name, rib options, sheet and template options, the sheet (length, width) in hundredths, the gap.
CASES = [
    dict(name="balsa-80", rib=PANEL, options=["--sheet", "80x600", "--pdf", "a4"], sheet=(60000, 8000), gap=200),
    dict(name="wide-sheet", rib=PANEL, options=["--sheet", "300x600", "--gap", "3.5", "--pdf", "letter"],
         sheet=(60000, 30000), gap=350),
    dict(name="root-only", rib=["--root", "150", "--spar2", "4x4"], options=["--sheet", "915x100", "--pdf", "a3"],
         sheet=(91500, 10000), gap=200),
    # Sheets that take one to three ribs each: past two sheets the ribs are dealt out to sheets
    # nested apart, side by side.
    dict(name="many-sheets", rib=PANEL, options=["--sheet", "40x220", "--pdf", "a4"], sheet=(22000, 4000), gap=200),
    dict(name="template-only", rib=PANEL, options=["--pdf", "a3", "--gap", "1"], sheet=None, gap=100),
]

def run(cli, args, cwd):
    return subprocess.run([cli] + args, cwd=cwd, capture_output=True, text=True)


def rib_segments(path):
    """The segments of a rib's own DXF in hundredths, y downward as on the sheets (up to a shift),
    as unordered pairs, zero-length ones left out."""
    found = []
    for layer, points, closed in dxf_paths(path, 0)[1]:
        found += segments_of(points, closed)
    return found


def svg_paths(path):
    """The true-scale SVG's size, view box and paths by layer, in hundredths."""
    root = ET.parse(path).getroot()
    paths = []
    for group in root.findall(f"{SVG_NS}g"):
        for element in group.findall(f"{SVG_NS}path"):
            tokens = element.get("d").replace("M", " ").replace("L", " ").split()
            closed = tokens[-1] == "Z"
            numbers = [hundredths(t) for t in (tokens[:-1] if closed else tokens)]
            points = list(zip(numbers[0::2], numbers[1::2]))
            paths.append((group.get("id"), points, closed))
    return root.get("width"), root.get("height"), root.get("viewBox"), paths


def dxf_paths(path, flip):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    check(not auditor.has_errors, f"{path}: ezdxf's audit finds errors")
    paths = []
    for polyline in doc.modelspace().query("POLYLINE"):
        points = [(hundredths(f"{v.dxf.location.x:.2f}"), flip - hundredths(f"{v.dxf.location.y:.2f}"))
                  for v in polyline.vertices]
        paths.append((polyline.dxf.layer, points, polyline.is_closed))
    return set(layer.dxf.name for layer in doc.layers), paths


def segments_of(points, closed):
    ends = points + points[:1] if closed else points
    return [tuple(sorted((a, b))) for a, b in zip(ends, ends[1:]) if a != b]


def find_rib(rib, pool):
    """The placement (turned, dx, dy) under which every segment of the rib is in the pool."""
    first = rib[0]
    for candidate in pool:
        for turned in (False, True):
            for a, b in ((candidate[0], candidate[1]), (candidate[1], candidate[0])):
                s = -1 if turned else 1
                dx, dy = a[0] - s * first[0][0], a[1] - s * first[0][1]
                if (s * first[1][0] + dx, s * first[1][1] + dy) != b:
                    continue
                moved = Counter(tuple(sorted(((s * p[0] + dx, s * p[1] + dy), (s * q[0] + dx, s * q[1] + dy))))
                                for p, q in rib)
                if all(pool[seg] >= n for seg, n in moved.items()):
                    return (turned, dx, dy), moved
    return None, None


def check_sheets(case, folder, lines, base, sheet_files):
    length, width = case["sheet"]
    gap = case["gap"]
    ribs = sorted((f for f in os.listdir(folder) if re.fullmatch(rf"{base}(-\d+)?\.svg", f)),
                  key=lambda f: int(f[len(base) + 1:-4] or 0) if f != f"{base}.svg" else 0)
    placed = {}  # rib file -> (sheet, segments as placed, label points)
    for index, svg in enumerate(sheet_files):
        w, h, view_box, paths = svg_paths(os.path.join(folder, svg))
        check(w == f"{length // 100}mm" and h == f"{width // 100}mm", f"{svg}: size {w} x {h}")
        check(view_box == f"0 0 {length // 100} {width // 100}", f"{svg}: view box {view_box}")
        edge = [p for layer, p, c in paths if layer == "SHEET"]
        check(edge == [[(0, 0), (length, 0), (length, width), (0, width)]], f"{svg}: sheet edge {edge}")
        layers, dxf = dxf_paths(os.path.join(folder, svg[:-4] + ".dxf"), width)
        check("SHEET" in layers, f"{svg[:-4]}.dxf: no SHEET layer")
        check(sorted(map(repr, dxf)) == sorted(map(repr, paths)),
              f"{svg[:-4]}.dxf and {svg} hold different lines")

        pool = Counter(seg for layer, p, c in paths if layer not in ("SHEET", "LABEL") for seg in segments_of(p, c))
        for rib in ribs:
            if rib in placed:
                continue
            own = rib_segments(os.path.join(lines, rib[:-4] + ".dxf"))
            placement, moved = find_rib(own, pool)
            if placement:
                pool -= moved
                placed[rib] = (index, list(moved.elements()))
        check(not pool, f"{svg}: {sum(pool.values())} segments belong to no rib")
        labels = [p for layer, p, c in paths if layer == "LABEL"]
        check(labels, f"{svg}: no rib numbers")

        # Inside the sheet with the gap, and the gap between any two ribs, labels included.
        on_sheet = {rib: segs for rib, (s, segs) in placed.items() if s == index}
        shapes = {}
        for rib, segs in on_sheet.items():
            points = [p for seg in segs for p in seg]
            check(all(gap <= x <= length - gap and gap <= y <= width - gap for x, y in points),
                  f"{svg}: {rib} is closer than the gap to the sheet's edge")
            shapes[rib] = MultiLineString([[(x / 100, y / 100) for x, y in seg] for seg in segs])
        for label in labels:
            check(sum(shapes[r].convex_hull.buffer(1e-9).contains(MultiLineString([[(x / 100, y / 100) for x, y in label]]))
                      for r in shapes) == 1, f"{svg}: a number stroke lies in no rib or in two")
        for (ra, a), (rb, b) in itertools.combinations(shapes.items(), 2):
            check(a.distance(b) >= gap / 100 - 1e-9,
                  f"{svg}: {ra} and {rb} are {a.distance(b):.3f} mm apart, closer than {gap / 100} mm")
    check(sorted(placed) == sorted(ribs), f"{case['name']}: ribs on no sheet: {sorted(set(ribs) - set(placed))}")
    print(f"{case['name']}: {len(placed)} ribs found on {len(sheet_files)} sheets")


def pgm(path):
    data = open(path, "rb").read()
    magic, w, h, maxval = re.match(rb"(P5)\s+(\d+)\s+(\d+)\s+(\d+)\s", data).groups()
    header = len(re.match(rb"P5\s+\d+\s+\d+\s+\d+\s", data).group(0))
    return numpy.frombuffer(data[header:], dtype=numpy.uint8).reshape(int(h), int(w))


def render(pdf, page, dpi, crop_mm, out):
    """Page `page` at dpi, cropped to (x, y, w, h) mm from the top-left corner, as a grey image."""
    px = lambda mm: int(round(mm / 25.4 * dpi))
    x, y, w, h = crop_mm
    subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(page), "-l", str(page), "-x", str(px(x)),
                    "-y", str(px(y)), "-W", str(px(w)), "-H", str(px(h)), "-singlefile", pdf, out], check=True)
    return pgm(out + ".pgm")


def longest_dark_run(image):
    best = 0
    for row in image < 128:
        edges = numpy.diff(numpy.concatenate(([0], row.astype(int), [0])))
        starts, ends = numpy.where(edges == 1)[0], numpy.where(edges == -1)[0]
        if len(starts):
            best = max(best, int((ends - starts).max()))
    return best


def check_template(case, folder, base, work):
    pdf = os.path.join(folder, f"{base}-print.pdf")
    paper = case["options"][case["options"].index("--pdf") + 1]
    qpdf = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True)
    check(qpdf.returncode == 0 and "No syntax or stream encoding errors" in qpdf.stdout, f"{pdf}: qpdf: {qpdf.stdout}")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    w, h = sorted((float(size.group(1)), float(size.group(2))))
    check((w, h) == tuple(sorted(PAGE_POINTS[paper])), f"{pdf}: page size {size.group(0)}")
    page_w_mm, page_h_mm = float(size.group(1)) * 25.4 / 72, float(size.group(2)) * 25.4 / 72

    # Each page names itself; the labels run A1, A2, ... row by row, pages without ribs left out.
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    plan = re.search(r"of (\d+): (\d+) rows? \(A, B, \.\.\.\) of (\d+) columns? \(1, 2, \.\.\.\)"
                     r"(?:, (one|\d+) without ribs left out)?\.", text)
    rows, columns = int(plan.group(2)), int(plan.group(3))
    skipped = 0 if not plan.group(4) else 1 if plan.group(4) == "one" else int(plan.group(4))
    check(rows * columns - skipped == pages == int(plan.group(1)), f"{pdf}: {pages} pages for {rows} x {columns}")
    labels = []
    for page in range(1, pages + 1):
        page_text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                                   capture_output=True, text=True, check=True).stdout
        label = re.search(r"Page ([A-Z])(\d+) of ", page_text)
        check(label and "100 mm" in page_text, f"{pdf}: page {page} has no label or no scale bar text")
        labels.append((ord(label.group(1)) - ord("A"), int(label.group(2)) - 1) if label else (-1, -1))
    check(labels == sorted(set(labels)) and all(0 <= r < rows and 0 <= c < columns for r, c in labels),
          f"{pdf}: page labels {labels} do not run row by row")

    # The bar and the square at 600 dpi: one pixel is 0.042 mm.
    dpi = 600
    for page in (1, pages):
        band = render(pdf, page, dpi, (10, page_h_mm - 10 - 56, page_w_mm - 20, 56), os.path.join(work, "band"))
        bar = band[:, int(round(60 / 25.4 * dpi)):int(round(175 / 25.4 * dpi))]
        bar_mm = longest_dark_run(bar) * 25.4 / dpi
        check(abs(bar_mm - 100) <= 0.2, f"{pdf}: page {page}: the scale bar measures {bar_mm:.3f} mm")
        square = band[:, :int(round(55 / 25.4 * dpi))]
        square_mm = longest_dark_run(square) * 25.4 / dpi  # outer edge: 50 mm and the 0.2 mm line
        check(abs(square_mm - 50.2) <= 0.2, f"{pdf}: page {page}: the square measures {square_mm:.3f} mm")
        print(f"{case['name']}: page {page} of {pages} ({rows} x {columns}): bar {bar_mm:.3f} mm, square {square_mm:.3f} mm")

    # Neighbouring pages show the same 10 mm overlap (within a pixel of rendering).
    if (0, 0) in labels and (0, 1) in labels:
        first, second = labels.index((0, 0)) + 1, labels.index((0, 1)) + 1
        tile_w = page_w_mm - 20
        a = render(pdf, first, 150, (10 + tile_w - 9.5, 10, 9, page_h_mm - 20 - 56), os.path.join(work, "right"))
        b = render(pdf, second, 150, (10 + 0.5, 10, 9, page_h_mm - 20 - 56), os.path.join(work, "left"))
        dark_a, dark_b = a < 160, b < 160
        grow = lambda m: m | numpy.roll(m, 1, 0) | numpy.roll(m, -1, 0) | numpy.roll(m, 1, 1) | numpy.roll(m, -1, 1)
        check(dark_a.any(), f"{pdf}: nothing in the overlap of A1 and A2")
        check(not (dark_a & ~grow(dark_b)).any() and not (dark_b & ~grow(dark_a)).any(),
              f"{pdf}: pages A1 and A2 differ in their overlap")
    elif case["name"] == "balsa-80":
        failures.append(f"{pdf}: no pages A1 and A2 to compare")

    # The drawing is not scaled: the first sheet's 600 mm edge, in the page's numbers.
    if case["sheet"]:
        raw = open(pdf, "rb").read().decode("latin-1")
        edge = re.search(r"0\.5 0\.5 0\.5 RG\n([\d.]+) ([\d.]+) m\n([\d.]+) ([\d.]+) l\n", raw)
        length_mm = (float(edge.group(3)) - float(edge.group(1))) * 25.4 / 72
        check(abs(length_mm - case["sheet"][0] / 100) < 0.001, f"{pdf}: the sheet's edge is {length_mm} mm")


def main():
    cli, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    for case in CASES:
        plain, folder, again, lines = (os.path.join(work, case["name"], d) for d in ("plain", "with", "again", "lines"))
        for d in (plain, folder, again, lines):
            os.makedirs(d)
        base = "wing"
        ran_plain = run(cli, case["rib"] + ["--out", base], plain)
        run(cli, case["rib"] + ["--out", base, "--dxf"], lines)
        ran = run(cli, case["rib"] + ["--out", base] + case["options"], folder)
        ran_again = run(cli, case["rib"] + ["--out", base] + case["options"], again)
        if not check(ran.returncode == 0 and ran_plain.returncode == 0, f"{case['name']}: {ran.stderr}"):
            continue
        # The ribs' own files first, then one line per sheet file and the template.
        listed = ran.stdout.splitlines()
        rib_files = ran_plain.stdout.splitlines()
        check(listed[:len(rib_files)] == rib_files, f"{case['name']}: the rib files are not listed first")
        extra = [os.path.basename(f) for f in listed[len(rib_files):]]
        sheets = [f for f in extra if f.endswith(".svg")]
        if case["sheet"]:
            expected = [f"{base}-sheet-{k}{ext}" for k in range(1, len(sheets) + 1) for ext in (".dxf", ".svg")]
            check(extra == expected + [f"{base}-print.pdf"], f"{case['name']}: listed {extra}")
            summary = re.fullmatch(r"ribnest-cli: (\d+) ribs? on (\d+) sheets? of [\d.]+ x [\d.]+ mm; the ribs cover "
                                   r"(\d+\.\d) % of the sheets' area\n", ran.stderr)
            check(summary and int(summary.group(2)) == len(sheets), f"{case['name']}: stderr {ran.stderr!r}")
            check_sheets(case, folder, lines, base, sheets)
        else:
            check(extra == [f"{base}-print.pdf"] and ran.stderr == "", f"{case['name']}: {extra} {ran.stderr!r}")
        for name in rib_files:
            name = os.path.basename(name)
            check(open(os.path.join(folder, name), "rb").read() == open(os.path.join(plain, name), "rb").read(),
                  f"{case['name']}: {name} changed with the sheet options")
        for name in extra:
            check(open(os.path.join(folder, name), "rb").read() == open(os.path.join(again, name), "rb").read(),
                  f"{case['name']}: {name} differs between two runs")
        check_template(case, folder, base, work)

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
