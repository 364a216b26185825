#!/usr/bin/env bash
# Takes the README's picture of the main window as a new user first sees it: Curvix starts on a
# virtual display from a fresh folder, the welcome message is acknowledged, the pointer rests on
# the middle of the picture, and the window is saved as docs/screenshot-main.png.
#
#   scripts/screenshot.sh [build-folder]     (default: build/release, built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/release}
source scripts/screenshot-common.sh

install_x_tools
if [ ! -x "$build/ui/curvix" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVIX_BUILD_TESTS=OFF \
    -DCURVIX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --target curvix -j 4
fi

prepare_work_folder "$build"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
out=$1
source ./screenshot-common.sh

HOME=$PWD ./curvix &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
welcome=$(window "Welcome to Curvix")
xdotool windowfocus --sync "$welcome" key Return
sleep 0.5
main=$(window "Tovan's Curvix")
size=$(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
echo "main window: $size (client 275 x 275 below the menu bar)"
# The middle of the picture: the plot area starts 2 pixels inside, below the menu bar.
menu=$(( ${size#*x} - 275 ))
xdotool mousemove --window "$main" $(( 2 + 271 / 2 )) $(( menu + 2 + 252 / 2 ))
sleep 0.6
import -window "$main" "$out/screenshot-main.png"
SESSION

(cd "$work" && xvfb-run -a -s "-screen 0 800x600x24" bash session.sh "$root/docs")
echo "saved: docs/screenshot-main.png"
