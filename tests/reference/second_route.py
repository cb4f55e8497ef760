#!/usr/bin/env python3
"""Checks the built-in airfoil's reference outputs by a second, independent route.

The program's arithmetic is redone here in exact rational numbers, rounded to a 64-bit mantissa
after each operation at higher precision and to single precision wherever a result is stored, and
the numbers are formatted by integer arithmetic rather than by the program's digit strings. From
the airfoil table alone this gives both coordinate lists, every panel chord, each SVG file's size
and outline, and the columns of the cut lines and spar notches; each must match the archives in
expected/ to the byte. A refresh that would pin a wrong number fails here.
"""

import functools
import os
import sys
import tarfile
from fractions import Fraction

EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected")

# The built-in airfoil as the coordinate box holds it: x and y of points 1 to 122.
AIRFOIL = """
1.0000000 0.0000000  0.9900000 0.0029690  0.9800000 0.0053335  0.9700000 0.0076868
0.9600000 0.0100232  0.9400000 0.0146239  0.9200000 0.0191156  0.9000000 0.0235025
0.8800000 0.0277891  0.8600000 0.0319740  0.8400000 0.0360536  0.8200000 0.0400245
0.8000000 0.0438836  0.7800000 0.0476281  0.7600000 0.0512565  0.7400000 0.0547675
0.7200000 0.0581599  0.7000000 0.0614329  0.6800000 0.0645843  0.6600000 0.0676046
0.6400000 0.0704822  0.6200000 0.0732055  0.6000000 0.0757633  0.5800000 0.0781451
0.5600000 0.0803480  0.5400000 0.0823712  0.5200000 0.0842145  0.5000000 0.0858772
0.4800000 0.0873572  0.4600000 0.0886427  0.4400000 0.0897175  0.4200000 0.0905657
0.4000000 0.0911712  0.3800000 0.0915212  0.3600000 0.0916266  0.3400000 0.0915079
0.3200000 0.0911857  0.3000000 0.0906804  0.2800000 0.0900016  0.2600000 0.0890840
0.2400000 0.0878308  0.2200000 0.0861433  0.2000000 0.0839202  0.1800000 0.0810687
0.1600000 0.0775707  0.1400000 0.0734360  0.1200000 0.0686204  0.1000000 0.0629981
0.0800000 0.0564308  0.0600000 0.0487571  0.0500000 0.0442753  0.0400000 0.0391283
0.0300000 0.0330215  0.0200000 0.0253735  0.0120000 0.0178581  0.0080000 0.0137350
0.0040000 0.0089238  0.0020000 0.0058025  0.0010000 0.0037271  0.0005000 0.0023390
0.0000000 0.0000000  0.0005000 -.0046700  0.0010000 -.0059418  0.0020000 -.0078113
0.0040000 -.0105126  0.0080000 -.0142862  0.0120000 -.0169733  0.0200000 -.0202723
0.0300000 -.0226056  0.0400000 -.0245211  0.0500000 -.0260452  0.0600000 -.0271277
0.0800000 -.0284595  0.1000000 -.0293786  0.1200000 -.0299633  0.1400000 -.0302404
0.1600000 -.0302546  0.1800000 -.0300490  0.2000000 -.0296656  0.2200000 -.0291445
0.2400000 -.0285181  0.2600000 -.0278164  0.2800000 -.0270696  0.3000000 -.0263079
0.3200000 -.0255565  0.3400000 -.0248176  0.3600000 -.0240870  0.3800000 -.0233606
0.4000000 -.0226341  0.4200000 -.0219042  0.4400000 -.0211708  0.4600000 -.0204353
0.4800000 -.0196986  0.5000000 -.0189619  0.5200000 -.0182262  0.5400000 -.0174914
0.5600000 -.0167572  0.5800000 -.0160232  0.6000000 -.0152893  0.6200000 -.0145551
0.6400000 -.0138207  0.6600000 -.0130862  0.6800000 -.0123515  0.7000000 -.0116169
0.7200000 -.0108823  0.7400000 -.0101478  0.7600000 -.0094133  0.7800000 -.0086788
0.8000000 -.0079443  0.8200000 -.0072098  0.8400000 -.0064753  0.8600000 -.0057408
0.8800000 -.0050063  0.9000000 -.0042718  0.9200000 -.0035373  0.9400000 -.0028028
0.9600000 -.0020683  0.9700000 -.0017011  0.9800000 -.0013339  0.9900000 -.0009666
1.0000000 -.0005993  1.0000000 0.0000000
""".split()
POINTS = list(zip(AIRFOIL[0::2], AIRFOIL[1::2]))
assert len(POINTS) == 122

TIP, RIB_COUNT = 101, 15
SPARS = {"every-option": [(1, 6, 3), (1, 3, 4), (7, 12, 5), (1, 3, 2)]}  # column fraction, width in mm


# ---- Rounding ----

def rounded(q, bits):
    """q rounded to the nearest number with a `bits`-bit mantissa, halves to even."""
    numerator, denominator = abs(q.numerator), q.denominator
    if numerator == 0:
        return Fraction(0)
    exponent = numerator.bit_length() - denominator.bit_length()  # 2^exponent <= |q| < 2^(exponent + 2)
    if (numerator << max(0, -exponent)) < (denominator << max(0, exponent)):
        exponent -= 1
    shift = bits - 1 - exponent  # |q| * 2^shift has `bits` integer digits
    if shift >= 0:
        whole, rest = divmod(numerator << shift, denominator)
        unit = denominator
    else:
        whole, rest = divmod(numerator, denominator << -shift)
        unit = denominator << -shift
    if 2 * rest > unit or (2 * rest == unit and whole % 2 == 1):
        whole += 1
    if q < 0:
        whole = -whole
    return Fraction(whole, 1 << shift) if shift >= 0 else Fraction(whole << -shift)


def single(q):
    return rounded(q, 24)


def wide(q):  # one operation at the higher precision
    return rounded(q, 64)


def double(q):
    return rounded(q, 53)


def to_int16_even(q):
    whole = q.numerator // q.denominator
    rest = q - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return max(-32768, min(32767, whole))


def away(q):
    """Nearest integer, halves away from zero."""
    magnitude = abs(q)
    whole = magnitude.numerator // magnitude.denominator
    if magnitude - whole >= Fraction(1, 2):
        whole += 1
    return -whole if q < 0 else whole


# ---- Numbers and text ----

def text_to_number(text):
    """The value of a plain decimal text, rounded to the type its writing gives it."""
    value = Fraction(text)
    digits = text.lstrip("+-").replace(".", "").lstrip("0")
    if "." not in text and -32768 <= value <= 32767:
        return value
    return single(value) if len(digits) < 8 else double(value)


def fixed(value, places, decimals):
    """A value in a right-aligned field of `places` integer and `decimals` decimal positions."""
    hundredths = away(value * 10 ** decimals)
    magnitude = abs(hundredths)
    integer, fraction = divmod(magnitude, 10 ** decimals)
    digits = str(integer)
    available = places - (1 if value < 0 else 0)
    assert len(digits) <= available, "no value of the built-in airfoil overflows its field"
    text = " " * (available - len(digits)) + ("-" if value < 0 else "") + digits
    return text + ("." + str(fraction).rjust(decimals, "0") if decimals else "")


def general_double(value):
    """A positive double with 15 significant digits, halves away from zero, trailing zeros dropped."""
    exponent = 0
    while Fraction(10) ** (exponent + 1) <= value:
        exponent += 1
    while Fraction(10) ** exponent > value:
        exponent -= 1
    digits = str(away(value * Fraction(10) ** (14 - exponent)))
    if len(digits) > 15:
        digits, exponent = digits[:15], exponent + 1
    assert 0 <= exponent < 15, "a chord is written in fixed notation"
    whole, rest = digits[: exponent + 1], digits[exponent + 1 :].rstrip("0")
    return whole + ("." + rest if rest else "")


# ---- The steps of the program, redone ----

PX_PER_MM = single(Fraction("4.19"))


@functools.lru_cache(maxsize=None)
def scale(chord_mm):
    xs = tuple(single(wide(text_to_number(x) * chord_mm)) for x, _ in POINTS)
    ys_up = [single(wide(single(wide(text_to_number(y) + 1)) * chord_mm)) for _, y in POINTS]
    highest = Fraction(0)
    for y in ys_up:
        if y > highest:
            highest = y
    ys = tuple(single(wide(highest - y)) for y in ys_up)
    return xs, ys


def lists(xs, ys):
    def listing(values):
        return "".join("%3d %s\r\n" % (i, fixed(v, 4, 2)) for i, v in enumerate(values, start=1)).encode()
    return listing(xs), listing(ys)


def mm_text(px):
    return fixed(single(wide(px / PX_PER_MM)), 4, 2).strip()


def element(x1, x2, y1, y2):
    return ('<line x1="%s" x2="%s" y1="%s" y2="%s" stroke="black" stroke-width="1"/>' % (x1, x2, y1, y2)).encode()


@functools.lru_cache(maxsize=None)
def svg_expectations(chord_mm, options):
    """The header lines, the outline elements and the known columns of one rib's document."""
    xs, ys = scale(chord_mm)
    width = height = 0
    for x, y in zip(xs, ys):
        if x > width:
            width = to_int16_even(x)
        if y > height:
            height = to_int16_even(y)
    header = [b"<svg", b' xmlns="http://www.w3.org/2000/svg"', b' xmlns:xlink="http://www.w3.org/1999/xlink"',
              b' version="1.1"', b' width="%d"' % width, b' height="%d">' % height]

    outline, chord_px = [], 0
    for k in range(len(xs) - 1):
        x1, x2 = single(wide(xs[k] * PX_PER_MM)), single(wide(xs[k + 1] * PX_PER_MM))
        y1 = single(wide(wide(ys[k] * PX_PER_MM) + 1))
        y2 = single(wide(wide(ys[k + 1] * PX_PER_MM) + 1))
        if x2 > chord_px:
            chord_px = to_int16_even(x2)
        outline.append(element(mm_text(x1), mm_text(x2), mm_text(y1), mm_text(y2)))

    # Element number -> the x text of its first and second end.
    columns = {122: (mm_text(21), mm_text(21))}  # the leading-edge cut of 5 mm at column 21
    aileron = to_int16_even(wide(chord_px - wide(20 * PX_PER_MM)))
    columns[123] = (mm_text(aileron), mm_text(aileron))
    for spar, (numerator, denominator, width_mm) in enumerate(SPARS.get(options, [])):
        front = to_int16_even(wide(Fraction(chord_px * numerator, denominator)))
        rear = single(wide(front + single(wide(width_mm * PX_PER_MM))))
        first = 124 + 3 * spar
        columns[first] = (mm_text(front), mm_text(front))
        columns[first + 1] = (mm_text(rear), mm_text(rear))
        columns[first + 2] = (mm_text(front), mm_text(rear))
    return header, outline, columns


def panel_chords(root):
    """The chord texts of the 15 ribs from the root chord down to the tip, as the export makes them."""
    step = single(wide(Fraction(root - TIP) / RIB_COUNT))
    chord_mm, texts = single(Fraction(root)), []
    for _ in range(RIB_COUNT):
        text = general_double(double(chord_mm - step))
        texts.append(text)
        chord_mm = single(text_to_number(text))
    return texts


# ---- Comparing ----

def read_archive(name):
    with tarfile.open(os.path.join(EXPECTED, name + ".tar.xz"), "r:xz") as archive:
        return {m.name: archive.extractfile(m).read() for m in archive.getmembers()}


class Checker:
    def __init__(self):
        self.failures = 0

    def equal(self, where, expected, actual):
        if expected != actual:
            self.failures += 1
            print("%s:\n  second route: %r\n  reference:    %r" % (where, expected, actual))

    def document(self, where, document, chord_text, options):
        header, outline, columns = svg_expectations(single(text_to_number(chord_text)), options)
        lines = document.split(b"\r\n")
        self.equal(where + " header", header, lines[:6])
        self.equal(where + " outline", outline, lines[6:6 + len(outline)])
        for number, (x1, x2) in columns.items():
            line = lines[5 + number] if 5 + number < len(lines) else b""
            ends = line.split(b'"')[1:4:2] if line.startswith(b"<line") else []
            self.equal("%s element %d" % (where, number), [x1.encode(), x2.encode()], ends)

    def case(self, root, options):
        name = "built-in-%d-%s" % (root, options)
        files = read_archive(name)
        self.equal(name + " lists", lists(*scale(Fraction(root))), (files["x-list.txt"], files["y-list.txt"]))
        self.document(name + "/rib.svg", files["rib.svg"], str(root), options)

        panel = read_archive(name + "-panel")
        chords = panel_chords(root)
        self.equal(name + "-panel/rib.svg", files["rib.svg"], panel["rib.svg"])
        for k, chord in enumerate(chords, start=1):
            self.document("%s-panel/rib-%d.svg (chord %s)" % (name, k, chord), panel["rib-%d.svg" % k], chord,
                          options)
        last = scale(single(text_to_number(chords[-1])))
        self.equal(name + "-panel lists", lists(*last), (panel["x-list.txt"], panel["y-list.txt"]))


def main():
    checker = Checker()
    # The route itself against the worked examples of the rules: the chords of a three-rib panel
    # from 150 to 100 mm, and the 150 mm lists.
    step = single(wide(Fraction(150 - 100) / 3))
    chord, texts = single(Fraction(150)), []
    for _ in range(3):
        texts.append(general_double(double(chord - step)))
        chord = single(text_to_number(texts[-1]))
    checker.equal("150 to 100 mm in 3 ribs", ["133.333333969116", "116.666662216187", "99.9999980926514"], texts)
    x_list, y_list = lists(*scale(Fraction(150)))
    for number, x, y in [(1, "150.00", "13.74"), (35, "54.00", "0.00"), (61, "0.00", "13.74"), (77, "24.00", "18.28")]:
        checker.equal("150 mm, point %d" % number, [("%3d " % number) + x.rjust(7), ("%3d " % number) + y.rjust(7)],
                      [x_list.split(b"\r\n")[number - 1].decode(), y_list.split(b"\r\n")[number - 1].decode()])

    for root in (101, 150, 200):
        for options in ("plain", "every-option"):
            checker.case(root, options)
    if checker.failures:
        print("%d differences between the references and the second route" % checker.failures)
        return 1
    print("the built-in references agree with the second route")
    return 0


if __name__ == "__main__":
    sys.exit(main())
