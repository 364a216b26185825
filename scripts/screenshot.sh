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

need=()
for tool in xvfb-run:xvfb import:imagemagick xdotool:xdotool xwininfo:x11-utils; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "${need[@]}"
fi
if [ ! -x "$build/ui/curvix" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVIX_BUILD_TESTS=OFF \
    -DCURVIX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --target curvix -j 4
fi

# A folder of its own: no default document yet, so this is the first start of a new user.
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
