#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ribnest need, only when missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-ipafont-gothic
  clang-format clang-14 libclang-rt-14-dev
  librsvg2-bin
  libnest2d-dev libpolyclipping-dev libnlopt-cxx-dev libboost-dev
  libtomlplusplus-dev libpugixml-dev
  qpdf poppler-utils poppler-data python3-numpy
  hershey-fonts-data python3 python3-ezdxf python3-shapely python3-matplotlib
  help2man desktop-file-utils appstream dpkg-dev file x11-utils xz-utils
  locales-all
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
