#!/usr/bin/env bash
# Takes the README's picture of the window under a virtual X server:
#   scripts/screenshot.sh [OUT.png] [PAGE_INDEX]
#   scripts/screenshot.sh docs/kalido-history.png history   (the history window)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/kalido-window.png}
page=${2:-13}
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF >/dev/null
cmake --build build --target window_screenshot
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1280x800x24" ./build/bin/window_screenshot "$out" "$page"
echo "wrote $out"
