#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF
cmake --build build --target kalido kalido-render
exec ./build/bin/kalido "$@"
