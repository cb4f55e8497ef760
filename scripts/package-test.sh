#!/usr/bin/env bash
# Builds Ribnest's Debian package, installs it with apt and checks the installed program as a user
# would meet it: the command line draws a rib, the window opens (under Xvfb), and the desktop entry
# and AppStream entry validate. Stops at the first failed step.
#
#   scripts/package-test.sh            the package is removed again at the end
#   scripts/package-test.sh build      packages the existing build in build/ instead of a fresh one
#   RIBNEST_KEEP_PACKAGE=1 scripts/package-test.sh   leaves it installed
#
# Needs, besides the build's packages: help2man dpkg-dev file desktop-file-utils appstream
# xvfb xauth x11-utils (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-}  # an existing build folder to package instead of a fresh Release build
repo=$(pwd)

app_id=io.github.ribnest.Ribnest
window_title="Ribnest Ver6"
window_deadline_s=${RIBNEST_WINDOW_DEADLINE:-60}

step() { printf '\n== %s\n' "$*"; }
fail() {
  printf 'package-test: FAILED: %s\n' "$*" >&2
  exit 1
}

# The window check, run inside xvfb-run: starts the program, waits (up to a deadline) until a
# viewable window whose title begins with the program's (it names what is open after it) is on
# the screen, then ends the program.
window_check() {
  local log=$1 deadline=$2 title=$3
  /usr/bin/ribnest >"$log" 2>&1 &
  local pid=$! id= rc
  local end=$((SECONDS + deadline + 1)) # SECONDS counts whole seconds: at least the full deadline
  while [ $SECONDS -lt $end ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && rc=0 || rc=$?
      echo "ribnest ended (status $rc) before its window appeared:" >&2
      cat "$log" >&2
      return 1
    fi
    id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title" 'index($0, t) && !id {id = $1} END {print id}') ||
      id=
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "window $id \"$title\" is viewable:"
      xwininfo -id "$id" | grep -E 'Width|Height' || true
      kill "$pid" || true
      wait "$pid" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  echo "no viewable window \"$title\" within ${deadline}s; the program printed:" >&2
  cat "$log" >&2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return 1
}
if [ "${1:-}" = --window-check ]; then
  shift
  window_check "$@"
  exit
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

step "Packages the test needs"
bash scripts/install-deps.sh
missing=()
for tool in cmake cpack help2man dpkg-shlibdeps dpkg-deb file desktop-file-validate appstreamcli \
  xvfb-run xauth xwininfo apt-get; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (Debian packages: help2man dpkg-dev file desktop-file-utils appstream xvfb xauth x11-utils)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$build_dir" ]; then
  step "Packaging the existing build in $build_dir/"
  cmake --build "$build_dir" -j "$(nproc)"
else
  build_dir=build-package
  step "Release build in build-package/"
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRIBNEST_TESTS=OFF -DRIBNEST_GUI=ON
  cmake --build build-package -j "$(nproc)"
fi

step "cpack -G DEB"
rm -f "$build_dir"/ribnest_*.deb
(cd "$build_dir" && cpack -G DEB)
debs=("$build_dir"/ribnest_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single ribnest_*.deb: ${debs[*]}"
deb=$repo/${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "ribnest_${version}_${arch}.deb" ] || fail "unexpected file name $(basename "$deb")"
dpkg-deb -I "$deb"

step "What the package holds and needs"
depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' >"$work/depends"
for dep in fonts-ipafont-gothic libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6; do
  grep -qxF "$dep" "$work/depends" || fail "Depends lacks $dep: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/ribnest ./usr/bin/ribnest-cli \
  ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
  ./usr/share/icons/hicolor/32x32/apps/ribnest.png ./usr/share/icons/hicolor/scalable/apps/ribnest.svg \
  ./usr/share/man/man1/ribnest-cli.1.gz ./usr/share/man/man1/ribnest.1.gz; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
# The AppStream entry, desktop entry and icon as a software centre reads them from the package.
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root"

step "apt-get install ./$(basename "$deb")"
# --reinstall: a package of the same version left by an earlier run is replaced by this build.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --reinstall "$deb"
[ "$(dpkg-query -W -f='${Status} ${Version}' ribnest)" = "install ok installed $version" ] ||
  fail "dpkg does not list ribnest $version as installed"
for exe in /usr/bin/ribnest /usr/bin/ribnest-cli; do
  [ -x "$exe" ] || fail "$exe is not installed"
  ! ldd "$exe" | grep 'not found' || fail "$exe misses libraries"
done

step "Installed ribnest-cli draws a rib"
/usr/bin/ribnest-cli --help >"$work/help.txt"
grep -q -- '--root CHORD' "$work/help.txt" || fail "ribnest-cli --help does not print its usage"
/usr/bin/ribnest-cli --root 150 --out "$work/r.svg" >"$work/cli.out"
[ -s "$work/r.svg" ] || fail "ribnest-cli wrote no $work/r.svg"
grep -qxF "$work/r.svg" "$work/cli.out" || fail "ribnest-cli did not print the file it wrote"
file -b "$work/r.svg" | grep -q 'SVG' || fail "r.svg is not an SVG file: $(file -b "$work/r.svg")"
grep -q '<svg' "$work/r.svg" && grep -q '</svg>' "$work/r.svg" || fail "r.svg is not a whole SVG document"
grep -q '<line\|<path\|<polyline' "$work/r.svg" || fail "r.svg draws nothing"
echo "ribnest-cli wrote $(wc -c <"$work/r.svg") bytes to r.svg"

step "Installed man pages"
zcat /usr/share/man/man1/ribnest-cli.1.gz >"$work/ribnest-cli.1"
zcat /usr/share/man/man1/ribnest.1.gz >"$work/ribnest.1"
grep -q '^\.TH RIBNEST-CLI "1"' "$work/ribnest-cli.1" || fail "ribnest-cli.1.gz has no man-page header"
grep -q -- '\\-\\-root' "$work/ribnest-cli.1" || fail "ribnest-cli.1.gz does not describe --root"
grep -q '^\.TH RIBNEST "1"' "$work/ribnest.1" || fail "ribnest.1.gz has no man-page header"
if command -v man >/dev/null; then
  man -w ribnest-cli >/dev/null || fail "man does not find ribnest-cli"
  man -w ribnest >/dev/null || fail "man does not find ribnest"
fi

step "Installed ribnest opens its window under Xvfb"
# The check runs in this same script, started again by xvfb-run (which would not pass a function on).
(cd "$work" && HOME=$work xvfb-run -a -s '-screen 0 1280x1024x24' \
  bash "$repo/scripts/package-test.sh" --window-check "$work/gui.log" "$window_deadline_s" "$window_title") ||
  fail "the installed ribnest did not open its window"

step "desktop-file-validate"
desktop_file=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop_file" >"$work/desktop.txt" 2>&1 || {
  cat "$work/desktop.txt"
  fail "desktop-file-validate rejects $desktop_file"
}
# Warnings count as failures too; only hints are let through.
if grep -v ': hint: ' "$work/desktop.txt" | grep -q .; then
  cat "$work/desktop.txt"
  fail "desktop-file-validate warns about $desktop_file"
fi
grep -qxF 'Exec=ribnest' "$desktop_file" && grep -qxF 'Icon=ribnest' "$desktop_file" ||
  fail "$desktop_file does not start ribnest with its icon"

step "appstreamcli validate --no-net"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"

if [ "${RIBNEST_KEEP_PACKAGE:-0}" != 1 ]; then
  step "apt-get remove ribnest"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -q ribnest
  [ ! -e /usr/bin/ribnest-cli ] || fail "/usr/bin/ribnest-cli is still there after removing the package"
fi

printf '\npackage-test: passed (%s)\n' "$(basename "$deb")"
