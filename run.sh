#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Curvix, with an optional document.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/ui/curvix" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Curvix needs a display: no DISPLAY or WAYLAND_DISPLAY is set (try: xvfb-run ./run.sh)" >&2
    exit 1
  fi
  exec "$build/ui/curvix" "$@"
fi
# Until the window exists, show what the engine computes.
exec "$build/tools/curvix-cli" table --text 'y=sin(x)/x' -2 -1 0 1 2
