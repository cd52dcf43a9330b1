#!/usr/bin/env bash
# Builds the Release program without sanitizers and runs the benchmark table:
# every page at its defaults and heaviest settings (generate, raster, the
# window's redraw path, a slider step, Qt SVG for comparison), drag steps on the
# Rays pages and the time from process start to the first picture.
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Radial.
set -euo pipefail
cd "$(dirname "$0")/.."
# Set-up and build talk on stderr, so stdout carries the table alone (JSON included).
{
  bash scripts/setup.sh
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_SANITIZE=OFF \
    -DKALIDO_BENCH=ON >/dev/null
  cmake --build build-bench --target kalido_bench
} >&2
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec ./build-bench/bin/kalido_bench "$@"
