#!/usr/bin/env python3
"""Regenerates the reference outputs through ribnest-cli and compares them byte for byte.

    check.py --cli PATH             compare every case of cases.txt with its NAME.tar.xz
    check.py --cli PATH --refresh   write NAME.tar.xz anew for every case whose output changed

Each case's outputs are kept in expected/NAME.tar.xz. On a mismatch the case's differing files
are written to expected/NAME.mismatch/ beside the archive: the
reference as NAME, the new output as NAME.new and, for the picture, picture.diff.png with the
differing pixels in red. The first difference of each file is printed.
"""

import argparse
import io
import lzma
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(HERE, "expected")
OUT = "{out}"  # stands for the run's output folder in the recorded standard output and error
PICTURE = "picture.pbm"


def read_cases():
    cases = []
    with open(os.path.join(HERE, "cases.txt"), encoding="utf-8") as table:
        for line in table:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, arguments = line.partition(" ")
            arguments = arguments.replace("{inputs}", os.path.join(HERE, "inputs"))
            cases.append((name, shlex.split(arguments)))
    return cases


def run_case(cli, arguments):
    """Every output of one run: the files written and a record of exit status and messages."""
    with tempfile.TemporaryDirectory(prefix="ribnest-reference-") as folder:
        command = [cli] + arguments + [
            "--out", os.path.join(folder, "rib"),
            "--x-list", os.path.join(folder, "x-list.txt"),
            "--y-list", os.path.join(folder, "y-list.txt"),
            "--picture", os.path.join(folder, PICTURE),
        ]
        result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, check=False)
        outputs = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as output:
                outputs[name] = output.read()
        status = b"exit %d\n--- standard output\n%s--- standard error\n%s" % (
            result.returncode, result.stdout, result.stderr)
        # Paths in messages name the folders, not where this checkout lies.
        status = status.replace(folder.encode(), OUT.encode())
        outputs["run.txt"] = status.replace(os.path.join(HERE, "inputs").encode(), b"{inputs}")
        return outputs


def archive_path(name):
    return os.path.join(EXPECTED, name + ".tar.xz")


def read_archive(name):
    path = archive_path(name)
    if not os.path.exists(path):
        return None
    files = {}
    with tarfile.open(path, "r:xz") as archive:
        for member in archive.getmembers():
            files[member.name] = archive.extractfile(member).read()
    return files


def write_archive(name, files):
    """A deterministic archive: sorted names, no times or owners, so an unchanged case stays unchanged."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for file_name in sorted(files):
            info = tarfile.TarInfo(file_name)
            info.size = len(files[file_name])
            info.mode = 0o644
            archive.addfile(info, io.BytesIO(files[file_name]))
    with open(archive_path(name), "wb") as out:
        out.write(lzma.compress(buffer.getvalue(), preset=9 | lzma.PRESET_EXTREME))


# ---- Describing a difference ----

def pbm_pixels(data):
    """Width, height and the set of set pixels of a binary PBM (P4) as ribnest-cli writes it."""
    header, _, rest = data.partition(b"\n")
    size, _, bits = rest.partition(b"\n")
    if header != b"P4":
        return None
    width, height = (int(v) for v in size.split())
    row_bytes = (width + 7) // 8
    pixels = set()
    for y in range(height):
        for x in range(width):
            byte = bits[y * row_bytes + x // 8] if y * row_bytes + x // 8 < len(bits) else 0
            if byte & (0x80 >> (x % 8)):
                pixels.add((x, y))
    return width, height, pixels


def png(width, height, rows):
    """An RGB PNG from rows of (r, g, b) tuples."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture_difference(old, new):
    """Where two pictures differ, and a PNG of the new one with the differing pixels in red."""
    a, b = pbm_pixels(old), pbm_pixels(new)
    if a is None or b is None or a[:2] != b[:2]:
        return "the picture's size or form changed", None
    width, height = a[:2]
    differing = a[2] ^ b[2]
    xs = [x for x, _ in differing]
    ys = [y for _, y in differing]
    where = "%d pixels differ, in columns %d to %d and rows %d to %d" % (
        len(differing), min(xs), max(xs), min(ys), max(ys))
    colour = {True: (0, 0, 0), False: (255, 255, 255)}
    rows = [[(255, 0, 0) if (x, y) in differing else colour[(x, y) in b[2]] for x in range(width)]
            for y in range(height)]
    return where, png(width, height, rows)


def text_difference(old, new):
    old_lines, new_lines = old.split(b"\n"), new.split(b"\n")
    for number, (a, b) in enumerate(zip(old_lines, new_lines), start=1):
        if a != b:
            return "line %d\n      reference: %r\n      new:       %r" % (number, a, b)
    return "the reference has %d lines, the new output %d" % (len(old_lines), len(new_lines))


def compare(name, command, reference, outputs):
    """Prints the differences of one case and writes them beside its archive; True when it matches."""
    if reference == outputs:
        return True
    folder = os.path.join(EXPECTED, name + ".mismatch")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    print("MISMATCH %s: ribnest-cli %s" % (name, " ".join(shlex.quote(a) for a in command)))
    for file_name in sorted(set(reference) | set(outputs)):
        old, new = reference.get(file_name), outputs.get(file_name)
        if old == new:
            continue
        if old is not None:
            with open(os.path.join(folder, file_name), "wb") as out:
                out.write(old)
        if new is not None:
            with open(os.path.join(folder, file_name + ".new"), "wb") as out:
                out.write(new)
        if old is None:
            print("  %s: new, not in the reference" % file_name)
        elif new is None:
            print("  %s: in the reference, no longer written" % file_name)
        elif file_name == PICTURE:
            where, picture = picture_difference(old, new)
            print("  %s: %s" % (file_name, where))
            if picture is not None:
                with open(os.path.join(folder, "picture.diff.png"), "wb") as out:
                    out.write(picture)
        else:
            print("  %s: differs at %s" % (file_name, text_difference(old, new)))
    print("  written to %s" % folder)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True, help="the ribnest-cli to run")
    parser.add_argument("--refresh", action="store_true", help="write the archives from this build's output")
    options = parser.parse_args()

    cases = read_cases()
    failed = []
    for name, arguments in cases:
        outputs = run_case(options.cli, arguments)
        reference = read_archive(name)
        if options.refresh:
            shutil.rmtree(os.path.join(EXPECTED, name + ".mismatch"), ignore_errors=True)
            if reference != outputs:
                write_archive(name, outputs)
                print("refreshed %s" % name)
        elif reference is None:
            print("MISSING %s: no %s; run scripts/refresh-references.sh" % (name, archive_path(name)))
            failed.append(name)
        elif not compare(name, arguments, reference, outputs):
            failed.append(name)

    listed = {name + ".tar.xz" for name, _ in cases}
    for stray in sorted(f for f in os.listdir(EXPECTED) if f.endswith(".tar.xz") and f not in listed):
        print("%s belongs to no case of cases.txt" % stray)
        if not options.refresh:
            failed.append(stray)
    if failed:
        print("%d of %d cases differ from their reference: %s" % (len(failed), len(cases), ", ".join(failed)))
        print("If the change is intended, run scripts/refresh-references.sh and commit the archives.")
        return 1
    print("%d cases match their reference" % len(cases))
    return 0


if __name__ == "__main__":
    sys.exit(main())
