#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each for the given number of seconds.
# The seed is fixed (CURVIX_FUZZ_SEED, default 1) so that a test run is repeatable; give another
# seed to explore further.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build/fuzz
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURVIX_SANITIZE=ON \
  -DCURVIX_LIBFUZZER=ON -DCURVIX_BUILD_UI=OFF -DCURVIX_BUILD_BENCH=OFF >/dev/null
targets=()
for src in fuzz/*_fuzz.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "${src%.cpp}")")
done
[ ${#targets[@]} -eq 0 ] && { echo "no fuzz targets"; exit 0; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/" 2>/dev/null || true
  echo "fuzzing $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$target" -seed="${CURVIX_FUZZ_SEED:-1}" \
    -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/$target-" "$work" 2>"$build/$target.log" ||
    { tail -n 40 "$build/$target.log"; echo "fuzz target $target found a fault"; exit 1; }
  tail -n 1 "$build/$target.log"
  rm -rf "$work"
done
