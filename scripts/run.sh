#!/usr/bin/env bash
# Installs what is missing, builds Ribnest and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target ribnest
exec build/src/gui/ribnest
