#!/usr/bin/env bash
# Rewrites the reference outputs (tests/reference/expected/) from this build's ribnest-cli, after a
# change that is meant to alter what the program writes. Review the result before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target ribnest-cli
python3 tests/reference/check.py --cli build/src/cli/ribnest-cli --refresh
# The built-in airfoil's files must still agree with the independent recomputation.
python3 tests/reference/second_route.py
git status --short tests/reference/expected
