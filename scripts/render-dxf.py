#!/usr/bin/env python3
"""Renders a DXF file to PNG on white with ezdxf's drawing add-on (matplotlib), as a CAD viewer shows it.

Usage: render-dxf.py FILE.dxf OUT.png [WIDTH_INCHES]
"""
import sys

import ezdxf
from ezdxf.addons.drawing.matplotlib import qsave


def main():
    source, target = sys.argv[1], sys.argv[2]
    width = float(sys.argv[3]) if len(sys.argv) > 3 else 9.0
    doc = ezdxf.readfile(source)
    # The height follows the drawing's aspect ratio; on white, ACI 7 (the rib numbers) draws black.
    qsave(doc.modelspace(), target, bg="#FFFFFF", dpi=200, size_inches=(width, 0.0))


if __name__ == "__main__":
    main()
