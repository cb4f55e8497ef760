#!/usr/bin/env bash
# Builds the libFuzzer targets and fuzzes each for a bounded time from its seed corpus; fails on any
# finding. The saved regression inputs and the seeds run first and must all pass.
#   scripts/fuzz.sh [seconds per target] [target ...]    (default: 60 s, every target)
# Needs clang-14 and libclang-rt-14-dev (scripts/install-deps.sh installs them); installs nothing.
# A finding is left in build-fuzz/findings/<target>/; once understood, copy it into
# fuzz/regressions/<target>/ so that it runs with every later fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_to_number coordinates draw_rib airfoil_file wing_project xflr5 avl)
build=build-fuzz
command -v clang++-14 >/dev/null || { echo "clang++-14 is missing: run scripts/install-deps.sh" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DRIBNEST_FUZZ=ON -DRIBNEST_GUI=OFF \
  -DRIBNEST_TESTS=OFF -DRIBNEST_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The seeds are copied so that what the fuzzer adds to its corpus stays out of the repository.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=()
for target in "${targets[@]}"; do
  echo "=== $target: saved inputs"
  "$build/fuzz/fuzz_$target" -runs=0 "fuzz/regressions/$target" "fuzz/corpus/$target" ||
    failed+=("$target (saved inputs)")
done

# The targets are fuzzed side by side, each for the same bounded time, each logging to its own file.
pids=()
for target in "${targets[@]}"; do
  corpus=$scratch/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  cp "fuzz/corpus/$target"/* "$corpus"/
  echo "=== $target: fuzzing for $seconds s (log: $findings/log)"
  # The first folder takes the new inputs; the regression folder is only read.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=fuzz/numbers.dict -artifact_prefix="$findings/" "$corpus" "fuzz/regressions/$target" \
    >"$findings/log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    grep -E '^stat::number_of_executed_units' "$build/findings/$target/log" | sed "s/^/$target: /" || true
  else
    tail -n 40 "$build/findings/$target/log" >&2
    failed+=("$target (see $build/findings/$target)")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  printf 'fuzzing found problems in: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "fuzzing found nothing"
