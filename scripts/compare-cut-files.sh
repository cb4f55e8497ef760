#!/usr/bin/env bash
# Compares what two builds of ribnest-cli write for every real airfoil of ../shared/airfoils, at two
# chords and four option sets (every spar, sheet and part option; a thicker sheet, a moved front end,
# free spars, a round hole and a cut-out; edge stock and a kerf; the lines alone): the byte-exact
# SVG, the DXF, the true-scale SVG, the sheets, the messages and the exit status, byte for byte.
# A change meant only to make the parts faster must leave all of it as it was.
#   scripts/compare-cut-files.sh BEFORE/ribnest-cli AFTER/ribnest-cli    (JOBS=3 runs at a time)
# Prints each case whose files differ and exits 1 if there is any.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BEFORE-CLI AFTER-CLI" >&2; exit 2; }
before=$(realpath "$1")
after=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
airfoils=$root/../shared/airfoils/uiuc-half.tar.xz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/airfoils"
tar -xJf "$airfoils" -C "$work/airfoils"

# One case: the files written and what was said, as one line of checksums per file.
run_one() {
  local cli=$1 out=$2 dat=$3 chord=$4 set=$5
  local dir
  dir=$(mktemp -d "$out/run.XXXXXX")
  local opts
  case $set in
    A) opts=(--spar1 3x3 --spar2 5x5 --spar3 3x3 --spar4 2x5 --front-upper --rear --front-lower
             --aileron-planking 1 --le-cut 4 --aileron-cut 25 --parts --holes --inset-planking
             --kerf 0.15 --sheet 100x600) ;;
    B) opts=(--spar2 5x5 --spar4 2x5 --front-upper --rear --front-lower --sheeting 1.5 --sheeting-to 28%
             --spar 45%:3x3 --spar 60%:4x2:lower --le-cut 3 --aileron-cut 20 --parts --holes --hole-web 2
             --inset-planking --round-hole 30%:4 --cutout 50%:10x4 --sheet 100x600) ;;
    C) opts=(--spar1 3x3 --spar3 5x5 --front-upper --rear --sheeting 2 --sheeting-to 62mm --aileron-cut 30
             --parts --holes --kerf 0.1 --le-stock 5x5 --te-stock 15x4) ;;
    D) opts=(--spar1 3x3 --spar2 5x5 --front-upper --rear --front-lower --aileron-planking 1) ;;
  esac
  (cd "$dir" && "$cli" --dat "$dat" --root "$chord" --out r.svg --dxf --svg-mm --quiet "${opts[@]}" \
    > stdout 2> stderr; echo $? > status) || true
  sed -i "s#$dir#DIR#g" "$dir/stdout" "$dir/stderr"
  (cd "$dir" && md5sum -- *) | sed "s#^#$(basename "$dat" .dat) $chord $set #" > "$dir.sums"
  rm -rf "$dir"
}
export -f run_one

for side in before after; do
  mkdir -p "$work/$side"
  cli=$before
  [ $side = after ] && cli=$after
  for dat in "$work"/airfoils/*.dat; do
    for chord in 150 600; do
      for set in A B C D; do printf '%s\n' "$cli" "$work/$side" "$dat" "$chord" "$set"; done
    done
  done | xargs -d '\n' -n 5 -P "${JOBS:-3}" bash -c 'run_one "$@"' _
  cat "$work/$side"/*.sums | awk '{print $1, $2, $3, $5, $4}' | sort > "$work/$side.list"
done

differ=$(diff "$work/before.list" "$work/after.list" | awk '/^[<>]/ {print $2, $3, $4}' | sort -u || true)
cases=$(wc -l < "$work/after.list")
if [ -n "$differ" ]; then
  printf '%s\n' "$differ"
  echo "$(printf '%s\n' "$differ" | wc -l) cases differ ($cases files compared)" >&2
  exit 1
fi
echo "all $cases files the same"
