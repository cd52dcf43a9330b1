#!/usr/bin/env bash
# Sets up, builds and starts the program; arguments go to the program.
#   bash scripts/run.sh --smoke
# starts it on an offscreen screen instead, lets it write its first picture and quit,
# and fails unless that picture is, byte for byte, the start-up picture kalido-render
# draws (CI runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF > /dev/null
cmake --build build --target kalido kalido-render
if [ "${1:-}" != --smoke ]; then
  exec ./build/bin/kalido "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Data and settings folders of its own, so a smoke run leaves the user's alone.
mkdir -m 700 "$work/runtime"
XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
  timeout 60 ./build/bin/kalido --first-picture-png "$work/window.png"
./build/bin/kalido-render --page 13 --runs 11 --format png -o "$work/expected.png"
if ! cmp -s "$work/window.png" "$work/expected.png"; then
  echo "smoke run: the window's first picture is not kalido-render's start-up picture" >&2
  exit 1
fi
echo "smoke run: the window showed the start-up picture, $(stat -c %s "$work/window.png") bytes of PNG"
