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

need=()
for tool in xvfb-run:xvfb import:imagemagick xdotool:xdotool xwininfo:x11-utils; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "${need[@]}"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVIX_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target curvix -j 4

# The program runs from a folder of its own, so that its default document is a fresh one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/ui/curvix" "$work/curvix"
mkdir -p docs

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
out=$1
window() { # the id of the window whose title starts with $1, waiting for it to appear
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | awk -v t="\"$1" 'index($0, t) { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}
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
