#!/usr/bin/env bash
# Takes the README's picture of the layers over the plot: axis numbers with pi labels on x and a
# legend, over two trigonometric curves. Curvix starts on a virtual display from a fresh folder
# whose preferences turn those layers on, and the window is saved as docs/screenshot-layers.png.
#
#   scripts/screenshot-layers.sh [build-folder]     (default: build/release, built if needed)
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

# The document, written byte by byte in the format: a 640 x 400 client area, 60 pixels per unit.
python3 - "$work/waves.pvx" <<'DOCUMENT'
import struct, sys

def real(value):
    if value == 0:
        return bytes(10)
    exponent = abs(value).bit_length() - 1
    sign = 0x8000 if value < 0 else 0
    return struct.pack("<QH", abs(value) << (63 - exponent), sign | (exponent + 16383))

def string(text):
    data = text.encode("cp1252")
    return struct.pack("<i", len(data)) + data

functions = [("f1", "y=sin(x)", 0xC00000), ("damped", "y=exp(-x/4)*cos(2*x)*2", 0x0000D0),
             ("f3", "y=tan(x)/4", 0x008000)]
out = string("PVX2.11") + struct.pack("<ii", 400, 640)
out += struct.pack("<5I", 0xF9FFF9, 0x008000, 0x80FF80, 0xE0FFE0, 0x0000FF)
out += real(0) + real(0) + real(60) + real(60) + bytes([0, 1, 1, 1, 1, 1])
out += struct.pack("<i", len(functions))
for name, text, colour in functions:
    out += string(name) + string(text) + struct.pack("<IB", colour, 1)
    out += struct.pack("<i", 0) + real(-100) + real(100) + struct.pack("<i", 0) + real(0)
open(sys.argv[1], "wb").write(out)
DOCUMENT

mkdir -p "$work/.config/Curvix"
cat >"$work/.config/Curvix/Curvix.conf" <<'SETTINGS'
[View]
AxisNumbers=true
PiLabels=true
Legend=true
LegendCorner=top-left
SmoothCurves=true
SETTINGS

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
out=$1
source ./screenshot-common.sh

HOME=$PWD XDG_CONFIG_HOME=$PWD/.config ./curvix waves.pvx &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
main=$(window "Curvix - [waves]")
sleep 0.8
xdotool mousemove --window "$main" 500 60
sleep 0.4
import -window "$main" "$out/screenshot-layers.png"
SESSION

(cd "$work" && xvfb-run -a -s "-screen 0 1024x768x24" bash session.sh "$root/docs")
echo "saved: docs/screenshot-layers.png"
