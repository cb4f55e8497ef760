#!/usr/bin/env bash
# Remakes the README's pictures in docs/: the window with a rib drawn and its dialogs, in Japanese and
# English, and an exported rib rendered as a viewer shows the file and with hairline strokes.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target make_screenshot ribnest-cli
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A real X server (Xvfb) without a window manager: the client area is the full 1000 x 600. The
# window in both languages and the dialogs of its context menu, with the settings they start with.
for lang in ja en; do
  suffix=""; [ "$lang" = en ] && suffix=-en
  for picture in window output-formats naca spars; do
    XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
      build/src/gui/make_screenshot "$picture" "docs/$picture$suffix.png" "$lang"
  done
done

# The wing designer over the example project, and the question it asks when the project is closed
# with a change unsaved. The question is shown over the designer with its title bar, which only a
# window manager draws: twm (Debian's twm, with xfonts-base for its title font) where it is
# installed; without it the picture is the question alone.
cat >"$scratch/twmrc" <<'EOF'
RandomPlacement
UsePPosition "on"
NoGrabServer
TitleFont "-misc-fixed-bold-r-normal--13-*-*-*-*-*-iso10646-1"
MenuFont "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1"
IconFont "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1"
ResizeFont "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1"
IconManagerFont "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1"
EOF
cat >"$scratch/with-window-manager.sh" <<'EOF'
# Runs the command with twm managing the display, when there is twm.
if command -v twm >/dev/null; then
  LC_ALL=C.UTF-8 twm -f "$TWMRC" >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
status=0
"$@" || status=$?
[ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
exit "$status"
EOF
for lang in ja en; do
  suffix=""; [ "$lang" = en ] && suffix=-en
  XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    build/src/gui/make_screenshot wing-designer "docs/wing-designer$suffix.png" "$lang" examples/trainer.toml
  TWMRC="$scratch/twmrc" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$scratch/with-window-manager.sh" \
    build/src/gui/make_screenshot unsaved-question "docs/unsaved-question$suffix.png" "$lang" examples/trainer.toml
done
# The designer's rib with a tube hole, a servo bay, a pushrod hole and a leading-edge strip typed in.
XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/src/gui/make_screenshot wing-additions docs/wing-designer-additions.png ja examples/trainer.toml
# The designer with two nose ribs a bay, one of them picked, in both languages.
for lang in ja en; do
  suffix=""; [ "$lang" = en ] && suffix=-en
  XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    build/src/gui/make_screenshot wing-nose-ribs "docs/wing-designer-nose-ribs$suffix.png" "$lang" examples/trainer.toml
done
# The designer over the example cutter's project, the outer panel's foam core in its view.
XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/src/gui/make_screenshot foam-designer docs/foam-designer.png en examples/foam-trainer.toml

# A section deeper than the picture box (arad20, 20 %, from the public airfoil collection beside the
# repository) at 200 mm, shown whole and scaled down.
airfoils=../shared/airfoils/uiuc-half.tar.xz
[ -f "$airfoils" ] || airfoils=../../shared/airfoils/uiuc-half.tar.xz
tar -xJf "$airfoils" -C "$scratch" arad20.dat
build/src/cli/ribnest-cli --dat "$scratch/arad20.dat" --root 200 --coordinates "$scratch/arad20.txt"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/src/gui/make_screenshot window docs/window-thick-rib.png \
  ja "$scratch/arad20.txt"
build/src/cli/ribnest-cli --root 150 --spar1 3x3 --spar2 5x5 --spar3 3x3 --spar4 2x5 \
  --aileron-planking 1 --front-upper --rear --out "$scratch/rib.svg" >/dev/null
rsvg-convert -z 6 -b white "$scratch/rib.svg" -o docs/exported-rib.png
sed -e 's/stroke-width="1"/stroke-width="0.12"/' -e 's/ height="18">/ height="19">/' "$scratch/rib.svg" \
  >"$scratch/hairline.svg"
rsvg-convert -z 6 -b white "$scratch/hairline.svg" -o docs/exported-rib-hairline.png

# The files for cutters and CAD programs: a rib of a panel with its number, the true-scale SVG as
# rsvg-convert renders it at 300 dpi, and the DXF as ezdxf's drawing add-on shows it.
build/src/cli/ribnest-cli --root 150 --tip 120 --count 3 --spar1 3x3 --spar2 5x5 --spar3 3x3 --spar4 2x5 \
  --aileron-planking 1 --front-upper --rear --out "$scratch/panel" --dxf --svg-mm --labels >/dev/null
rsvg-convert -d 300 -p 300 -b white "$scratch/panel-2.mm.svg" -o docs/true-scale-rib.png
/usr/bin/python3 scripts/render-dxf.py "$scratch/panel-2.dxf" docs/rib-dxf.png

# All the ribs of the 16-rib panel nested on 80 x 600 mm sheets (the first sheet, 3 pixels per mm,
# drawn 0.3 mm wide to show at that size), and the first page of its printed template on A4.
build/src/cli/ribnest-cli --root 200 --tip 101 --count 15 --spar1 5x5 --spar2 3x3 --spar3 4x4 --spar4 2x5 \
  --aileron-planking 2 --front-upper --rear --front-lower --out "$scratch/wing" \
  --sheet 80x600 --stroke 0.3 --pdf a4 >/dev/null
rsvg-convert -d 76.2 -p 76.2 -b white "$scratch/wing-sheet-1.svg" -o docs/sheet.png
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$scratch/wing-print.pdf" docs/print-page

# The parts ready to cut: a rib with lightening holes and the edge inset under the planking, as its
# true-scale SVG renders at 300 dpi, and the first 100 x 300 mm sheet of a panel's parts.
build/src/cli/ribnest-cli --root 150 --spar1 3x3 --spar2 4x4 --spar3 5x5 --spar4 2x5 --aileron-planking 2 \
  --front-upper --rear --front-lower --out "$scratch/parts" --svg-mm --labels --stroke 0.15 \
  --parts --holes --inset-planking >/dev/null 2>&1
rsvg-convert -d 300 -p 300 -b white "$scratch/parts.mm.svg" -o docs/parts-rib.png
build/src/cli/ribnest-cli --root 150 --tip 120 --count 5 --spar1 3x3 --spar2 4x4 --spar3 5x5 --spar4 2x5 \
  --aileron-planking 2 --front-upper --rear --front-lower --out "$scratch/parts-panel" --parts --holes \
  --inset-planking --kerf 0.15 --sheet 100x300 --stroke 0.3 >/dev/null 2>&1
rsvg-convert -d 127 -p 127 -b white "$scratch/parts-panel-sheet-1.svg" -o docs/parts-sheet.png
# A builder's rib: a tube-spar hole, a servo bay and a pushrod hole, the lightening holes kept off
# them, and the notch for a 5 x 5 leading-edge strip at the leading-edge cut.
build/src/cli/ribnest-cli --root 180 --spar1 3x3 --spar3 3x3 --aileron-cut 30 --out "$scratch/additions" \
  --svg-mm --labels --stroke 0.15 --parts --holes --round-hole 25%:8 --cutout 52%:20x10@45% \
  --round-hole 70%:3@40% --le-stock 5x5 >/dev/null 2>&1
rsvg-convert -d 200 -p 200 -b white "$scratch/additions.mm.svg" -o docs/rib-additions.png

# Which line the washout turns: the built-in airfoil as a file written on its flat bottom would give
# it, and as a wing's root is built, with a NACA 0012 tip turned 2° nose-down about 25 %.
build/src/cli/ribnest-cli --root 200 --coordinates "$scratch/built-in.txt" >/dev/null
build/src/cli/ribnest-cli --naca 0012 --root 200 --coordinates "$scratch/naca0012.txt" >/dev/null
/usr/bin/python3 scripts/draw-chord-line.py "$scratch/built-in.txt" "$scratch/naca0012.txt" 2 >"$scratch/chord.svg"
rsvg-convert -b white "$scratch/chord.svg" -o docs/wing-chord-line.png

# Jig tabs with both front sheets inset and a kerf: the example wing with tabs at 30 % (over the lower
# spar's notch) and 80 %; its tip rib, and its right half's ribs turned onto their board.
mkdir -p "$scratch/tabs/out"
sed -e 's/^rib_thickness = 1.5/rib_thickness = 1.5\ntabs = true\ntab_at = ["30%", "80%"]/' examples/trainer.toml \
  >"$scratch/tabs/tabs.toml"
cp examples/*.dat "$scratch/tabs/"
build/src/cli/ribnest-cli --project "$scratch/tabs/tabs.toml" --out "$scratch/tabs/out/w" --dxf --svg-mm --labels \
  --parts --inset-planking --kerf 0.2 >/dev/null 2>&1
rsvg-convert -z 5 -b white "$scratch/tabs/out/w-R15.mm.svg" -o docs/wing-rib-tabs-parts.png
/usr/bin/python3 scripts/draw-board.py docs/wing-board.png $(ls "$scratch"/tabs/out/w-R*.dxf | sort -V)

# Dihedral and stations: the example wing with its centre panel's ribs at stations, 2° of dihedral
# there and 5° more outboard (7° against the level), both halves on the plan; the plan as its SVG renders.
mkdir -p "$scratch/dihedral/out"
sed -e 's/^ribs = 6 .*/stations = [0, 40, 90, 150, 220, 300]/' -e 's/^tip_chord = 220/tip_chord = 220\ndihedral = 2/' \
  -e 's/^washout = 2 .*/washout = 2\ndihedral = 5/' examples/trainer.toml >"$scratch/dihedral/dihedral.toml"
cp examples/*.dat "$scratch/dihedral/"
build/src/cli/ribnest-cli --project "$scratch/dihedral/dihedral.toml" --out "$scratch/dihedral/out/w" --plan a4 \
  >/dev/null 2>&1
rsvg-convert -w 1000 -b white "$scratch/dihedral/out/w-plan.svg" -o docs/wing-dihedral-plan.png
