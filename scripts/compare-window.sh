#!/usr/bin/env bash
# Compares the Japanese window, pixel for pixel, with the window of another commit (main by default):
# builds that commit's make_screenshot beside this tree's, takes both pictures on the same Xvfb
# display settings and fonts, and counts the pixels that differ (0 expected).
#   scripts/compare-window.sh [REF]
set -euo pipefail
cd "$(dirname "$0")/.."
ref=${1:-main}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git archive "$ref" | tar -x -C "$scratch" -f - --one-top-level=src-ref
cmake -S "$scratch/src-ref" -B "$scratch/build-ref" -DRIBNEST_TESTS=OFF >/dev/null
cmake --build "$scratch/build-ref" -j "$(nproc)" --target make_screenshot >/dev/null
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target make_screenshot >/dev/null

shoot() {  # tool output [arguments...]: the window with a rib drawn, the settings as at first
  XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$@" \
    2>/dev/null
}
# Older tools take only the output; newer ones what to take, the output and the language.
if grep -q 'window|output-formats|naca' "$scratch/src-ref/src/gui/tools/make_screenshot.cpp"; then
  shoot "$scratch/build-ref/src/gui/make_screenshot" window "$scratch/ref.png" ja
else
  shoot "$scratch/build-ref/src/gui/make_screenshot" "$scratch/ref.png"
fi
shoot build/src/gui/make_screenshot window "$scratch/this.png" ja
differing=$(compare -metric AE "$scratch/ref.png" "$scratch/this.png" null: 2>&1 || true)
echo "pixels that differ from $ref: $differing"
[ "$differing" = 0 ]
