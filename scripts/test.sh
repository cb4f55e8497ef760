#!/usr/bin/env bash
# Installs what is missing, builds Ribnest and runs all its tests.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   the same under AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
# The ordinary build's suite runs three times: in the C locale, in one with decimal commas and in
# one whose case rules are not ASCII's (the Turkish dotted and dotless i). Every output must be the
# same in each. The sanitizer run takes the C locale only.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DRIBNEST_BENCHMARKS=ON)
locales=(C de_DE.UTF-8 tr_TR.UTF-8)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options+=(-DRIBNEST_SANITIZE=ON)
  locales=(C)
fi
# CI treats every warning as an error.
[ "${CI:-}" = "true" ] && options+=(-DRIBNEST_WERROR=ON)

bash scripts/install-deps.sh
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for locale in "${locales[@]}"; do
  # locale -a writes "de_DE.utf8" for de_DE.UTF-8.
  if [ "$locale" != C ] && ! LC_ALL=C locale -a | LC_ALL=C grep -qixE "${locale%%.*}\.utf-?8"; then
    echo "test.sh: skipping the run under $locale, which this machine does not have"
    continue
  fi
  echo "test.sh: the tests under LC_ALL=$locale"
  LANG="$locale" LC_ALL="$locale" ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
done
