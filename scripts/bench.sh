#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once, then prints each performance goal as the
# ratio of two figures of that one run, with pass or fail; then the window's figure, from its test
# under Xvfb. Figures vary between machines; the ratios are what the goals are stated in.
#   scripts/bench.sh [extra Google Benchmark options, e.g. --benchmark_repetitions=9]
# Needs python3 and, for the window's figure, xvfb-run; installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRIBNEST_BENCHMARKS=ON -DRIBNEST_TESTS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target ribnest_benchmark sheets_benchmark window_test

results=$(mktemp)
wing=$(mktemp)
trap 'rm -f "$results" "$wing"' EXIT
# Repetitions give medians that one slow pass cannot move.
"$build/bench/ribnest_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$results" --benchmark_out_format=json "$@"
# The nesting of a tapered wing takes seconds: three repetitions of each size.
"$build/bench/sheets_benchmark" --benchmark_filter=Wing --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_out="$wing" --benchmark_out_format=json

echo
status=0
python3 - "$results" "$wing" <<'PY' || status=1
import json, sys

medians, counters = {}, {}
for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            counters[b["run_name"]] = b

# goal, measured benchmark, yardstick benchmark, largest ratio allowed
goals = [
    ("FormatNumber vs snprintf(\"%.2f\") of the same values", "BM_FormatNumber", "BM_SnprintfTwoDecimals", 1.0),
    # The raster work alone is the limit: the same pixel lines, from the same end points, set into a
    # plain bit array with no reads and no segment list.
    ("DrawRib (every option, chord 200) vs its pixel lines alone in a plain bit array", "BM_DrawRib",
     "BM_DrawRibLinesAlone", 2.0),
    ("DrawRib at chord 2000 vs at chord 200 (every option)", "BM_DrawRib2000", "BM_DrawRib", 10.0),
    # A rib's parts are exact polygon work of a few milliseconds. They are measured against the raster
    # limit, which no change to the drawing moves, with the allowance they had against DrawRib
    # before the drawing came near that limit (400 times its 8.9 us then).
    ("MakeParts (every option, holes, inset, kerf) vs the rib's pixel lines alone", "BM_MakeParts",
     "BM_DrawRibLinesAlone", 1200.0),
    # The exact construction and its parts together must cost no more than the parts alone did when
    # they were made from the pixel lines: 2.3 ms a rib on this machine, idle, where the pixel lines
    # alone took 2.97 us (the run that set the allowance above: 1200 of them were 400 DrawRibs of
    # 8.9 us), so 2300 / 2.97, 774 of them. Measure it idle: under load the small raster loop slows
    # down more than the polygon work, and the ratio flatters the parts.
    ("exact construction + parts (every option, holes, inset, kerf) vs the rib's pixel lines alone "
     "(no more than the pixel-line parts' 2.3 ms)", "BM_ExactRibWithParts", "BM_DrawRibLinesAlone", 774.0),
    ("Scale + draw 16 ribs vs drawing them alone", "BM_PanelOf15Ribs", "BM_DrawPanelOf15Ribs", 2.0),
]
# goals in time of their own: benchmark, most milliseconds allowed
timed = [
    # Meant for two cores (taskset -c 0,1 scripts/bench.sh): the whole wing is what a user waits for.
    ("a mirrored two-panel wing of 60 ribs as parts, nested on sheets, template and plan (2 cores)",
     "BM_WingOf60Ribs/iterations:1/real_time", 800.0),
    ("the same wing's 60 ribs as parts with holes, inset sheets, kerf and jig tabs, in their DXF files",
     "BM_WingPartsOf60Ribs/iterations:3/real_time", 2000.0),
    ("a mirrored four-panel wing's foam cores, offset, synchronised and written as their programs",
     "BM_FoamCoresOf4Panels/real_time", 50.0),
]
failed = 0
for goal, measured, limit in timed:
    ms = medians[measured] / 1e6
    verdict = "pass" if ms <= limit else "FAIL"
    failed += verdict == "FAIL"
    print(f"{verdict}  {ms:8.0f} ms (at most {limit:g} ms)  {goal}")
for goal, measured, yardstick, limit in goals:
    ratio = medians[measured] / medians[yardstick]
    verdict = "pass" if ratio <= limit else "FAIL"
    failed += verdict == "FAIL"
    print(f"{verdict}  {ratio:6.2f} (at most {limit:g})  {goal}: "
          f"{medians[measured] / 1e3:.2f} us / {medians[yardstick] / 1e3:.2f} us")

# What durability costs on a real disk (RIBNEST_BENCH_DISK names the disk's folder; the build
# folder by default): the export with its DXF and true-scale files there, less the same in memory,
# against the same 48 files put in place alone by the bare system calls on that disk (disk less
# tmpfs too), which is that disk's own floor for them.
disk = medians["BM_ExportFormatsOnDisk/real_time"] - medians["BM_ExportFormatsInMemory/real_time"]
alone = medians["BM_WriteFormatsFilesOnDisk/real_time"] - medians["BM_WriteFormatsFilesInMemory/real_time"]
small = medians["BM_DurableSmallFileOnDisk/real_time"]
freeing = medians["BM_FreeFormatsFilesOnDisk/iterations:20/real_time"]
ratio = disk / alone
verdict = "pass" if ratio <= 1.3 else "FAIL"
failed += verdict == "FAIL"
print(f"{verdict}  {ratio:6.2f} (at most 1.3)  15-rib export with DXF and true-scale files, disk less tmpfs, "
      f"vs its 48 files put in place alone on that disk: {disk / 1e3:.2f} us / {alone / 1e3:.2f} us")
# What that disk asks of any program that replaces these 48 files durably, against one small
# durable file; and, within that, freeing the 48 earlier files, which a disk that discards freed
# blocks at once pays one device command for each.
print(f"info  {disk / small:6.2f}        the export's disk cost vs one small durable file: "
      f"{disk / 1e3:.2f} us / {small / 1e3:.2f} us")
print(f"info  {alone / small:6.2f}        the 48 files put in place alone vs one small durable file: "
      f"{alone / 1e3:.2f} us / {small / 1e3:.2f} us")
print(f"info  {freeing / small:6.2f}        freeing the 48 earlier files alone vs one small durable file: "
      f"{freeing / 1e3:.2f} us / {small / 1e3:.2f} us")

# The nesting of 64, 128 and 256 parts of a tapered wing: roughly n log n in time, at least 70 %
# of the sheets covered, and no more sheets than the parts' area needs at 70 % cover; beside them,
# for information, the cover of the stock used (the whole sheets before the last, and of the last
# the length up to its farthest part: the rest is an offcut that stays stock) and the
# bounding-box rows of the same parts.
sizes = (64, 128, 256)
nest = [f"BM_NestWing/parts:{n}/real_time" for n in sizes]
rows = [counters[f"BM_RowsWing/parts:{n}"] for n in sizes]
slash = lambda values, form: "/".join(form.format(v) for v in values)
ratio = medians[nest[-1]] / medians[nest[0]]
verdict = "pass" if ratio <= 6 else "FAIL"
failed += verdict == "FAIL"
print(f"{verdict}  {ratio:6.2f} (at most 6)  nesting 256 vs 64 parts of a tapered wing: "
      + " / ".join(f"{medians[name] / 1e6:.0f} ms" for name in nest) + " for " + slash(sizes, "{}"))
used = [counters[name]["used_pct"] for name in nest]
covered = [counters[name]["covered_pct"] for name in nest]
verdict = "pass" if all(c >= 70 for c in covered) else "FAIL"
failed += verdict == "FAIL"
print(f"{verdict}  covered {slash(covered, '{:.1f}')} % (at least 70) of the sheets, wing of "
      f"{slash(sizes, '{}')} parts on 75 x 915; of the stock used {slash(used, '{:.1f}')} %; "
      f"bounding-box rows {slash([r['covered_pct'] for r in rows], '{:.1f}')} %")
sheets = [int(counters[name]["sheets"]) for name in nest]
bound = [int(counters[name]["area_bound_sheets"]) for name in nest]
verdict = "pass" if all(u <= b for u, b in zip(sheets, bound)) else "FAIL"
failed += verdict == "FAIL"
print(f"{verdict}  sheets {slash(sheets, '{}')} (at most {slash(bound, '{}')}, the area at 70 % cover)  "
      f"wing of {slash(sizes, '{}')} parts on 75 x 915; bounding-box rows {slash([int(r['sheets']) for r in rows], '{}')} sheets")
sys.exit(1 if failed else 0)
PY

if command -v xvfb-run >/dev/null; then
  # Each figure from its own run of the window test: the form's root chord, and the wing designer's
  # panel chord for a 60-rib mirrored wing.
  window_figure() {  # test function, text before the figure, what is measured
    local line median detail
    line=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/window_test" \
      "$1" 2>&1 | grep "$2" || true)
    median=$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$line")
    detail=$(sed -n 's/.*on the screen: //p' <<<"$line")
    if [ -z "$median" ]; then
      echo "FAIL  the window test gave no figure for $3"
      status=1
    elif python3 -c "import sys; sys.exit(0 if float('$median') < 16 else 1)"; then
      echo "pass  ${median} ms (under 16 ms)  $3 ($detail)"
    else
      echo "FAIL  ${median} ms (under 16 ms)  $3 ($detail)"
      status=1
    fi
  }
  window_figure choosingARootChordShowsTheRibOnTheScreen 'until the rib is on the screen' \
    "window: root chord chosen until the rib is on the screen"
  window_figure changingAPanelsChordRepaintsTheWingDesigner 'wing designer: panel chord' \
    "wing designer: a panel's chord changed until the planform and the rib are on the screen"
else
  echo "skip  window figures: xvfb-run is missing"
fi
exit "$status"
