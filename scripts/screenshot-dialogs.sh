#!/usr/bin/env bash
# Takes the README's pictures of the four dialogs: starts Curvix on a virtual display, opens each
# dialog through the main window's own shortcuts and menu, and saves what the window shows as
# docs/screenshot-<dialog>.png.
#
#   scripts/screenshot-dialogs.sh [build-folder]     (default: build/release, as run.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/release}
source scripts/screenshot-common.sh

install_x_tools
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVIX_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target curvix -j 4

prepare_work_folder "$build"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
out=$1
source ./screenshot-common.sh
keys() { xdotool windowfocus --sync "$1"; shift; xdotool key --delay 40 "$@"; sleep 0.5; }
typed() { xdotool windowfocus --sync "$1"; xdotool type --delay 20 "$2"; sleep 0.3; }
shot() { sleep 0.6; import -window "$(window "$1")" "$out/screenshot-$2.png"; }

./curvix &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
keys "$(window "Welcome to Curvix")" Return
main=$(window "Tovan's Curvix")

keys "$main" ctrl+f
editor=$(window "Functions")
keys "$editor" ctrl+a
typed "$editor" "// A damped wave"
keys "$editor" Return Return
typed "$editor" "y=sin(3*x)*exp(-x^2/4)"
keys "$editor" Tab
# A second function through the list's popup menu; Ctrl+click leaves the first one selected.
xdotool mousemove --window "$editor" 60 90 click 3
sleep 0.5
xdotool key a
sleep 0.5
xdotool mousemove --window "$editor" 40 62 keydown ctrl click 1 keyup ctrl
shot "Functions" functions

keys "$main" ctrl+t
shot "Plot Settings" settings
keys "$main" ctrl+o
shot "Options" options
keys "$main" alt+h a
shot "About Curvix" about
SESSION

(cd "$work" && xvfb-run -a -s "-screen 0 1024x768x24" bash session.sh "$root/docs")
echo "saved: docs/screenshot-{functions,settings,options,about}.png"
