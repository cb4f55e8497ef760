#!/usr/bin/env bash
# Installs what is missing, builds Ribnest (the window and ribnest-cli) and starts its window; an
# airfoil file given as argument is opened in it.
#   scripts/run.sh [FILE]
set -euo pipefail
here=$(pwd)  # the window starts here, so that a FILE named relative to it is found
cd "$(dirname "$0")/.."
repo=$(pwd)

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target ribnest ribnest-cli
echo "ribnest-cli is $repo/build/src/cli/ribnest-cli"
cd "$here"
exec "$repo/build/src/gui/ribnest" "$@"
