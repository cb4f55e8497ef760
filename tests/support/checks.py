"""The checks' record and number reading shared by the scripts that read ribnest-cli's files back.

Each script puts this folder on sys.path from its own place in the tree and imports from it.
"""
import math
import re

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def hundredths(text):
    """The exact hundredths of a number written with at most two decimals."""
    match = re.fullmatch(r"(-?)(\d+)(?:\.(\d{1,2}))?", text)
    if not match:
        raise ValueError(f"not a number with at most two decimals: {text!r}")
    value = int(match.group(2)) * 100 + int((match.group(3) or "0").ljust(2, "0"))
    return -value if match.group(1) else value


def parts_of(paths, where):
    """The PART contours as polygons: each ring inside another is that one's hole."""
    from shapely.geometry import Polygon  # only the scripts that read parts need shapely here

    rings = [Polygon(points) for layer, points, closed in paths if layer == "PART"]
    for layer, points, closed in paths:
        if layer == "PART":
            check(closed, f"{where}: an open PART contour")
    rings.sort(key=lambda r: -r.area)
    parts = []
    for ring in rings:
        check(ring.is_valid, f"{where}: a contour that is not a simple ring")
        owner = next((p for p in parts if p["shell"].contains(ring)), None)
        if owner is None:
            parts.append({"shell": ring, "holes": []})
        else:
            owner["holes"].append(ring)
    polygons = [Polygon(p["shell"].exterior.coords, [h.exterior.coords for h in p["holes"]]) for p in parts]
    for polygon in polygons:
        check(polygon.is_valid, f"{where}: a part that is not a valid polygon")
    return polygons


def naca4(code, n):
    """A NACA four-digit section, closed trailing edge, cosine spacing, from the trailing edge over the
    top to the nose and back under it."""
    m, p, t = int(code[0]) / 100, int(code[1]) / 10, int(code[2:]) / 100
    upper, lower = [], []
    for i in range(n + 1):
        x = (1 - math.cos(math.pi * i / n)) / 2
        yt = 5 * t * (0.2969 * math.sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x ** 3 - 0.1036 * x ** 4)
        if m == 0 or p == 0:
            yc, dy = 0, 0
        elif x < p:
            yc, dy = m / p ** 2 * (2 * p * x - x * x), 2 * m / p ** 2 * (p - x)
        else:
            yc, dy = m / (1 - p) ** 2 * (1 - 2 * p + 2 * p * x - x * x), 2 * m / (1 - p) ** 2 * (p - x)
        th = math.atan(dy)
        upper.append((x - yt * math.sin(th), yc + yt * math.cos(th)))
        lower.append((x + yt * math.sin(th), yc - yt * math.cos(th)))
    return upper[::-1] + lower[1:]
