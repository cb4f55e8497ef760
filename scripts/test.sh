#!/usr/bin/env bash
# Installs what is missing, builds Ribnest and runs all its tests.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   the same under AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DRIBNEST_BENCHMARKS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options+=(-DRIBNEST_SANITIZE=ON)
fi
# CI treats every warning as an error.
[ "${CI:-}" = "true" ] && options+=(-DRIBNEST_WERROR=ON)

bash scripts/install-deps.sh
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
