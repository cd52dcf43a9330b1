#!/usr/bin/env bash
# Builds the browser page (scripts/web.sh --build-only) and runs its browser tests
# (web/tests) in Debian's Chromium: the square's pixels against kalido-render's PNG of
# the same recipe, and takes the pictures of the two layouts in their short mode
# (into a scratch folder; scripts/web.sh --screenshots writes them into docs/).
# Compares with the Release renderer in build/ (scripts/run.sh --smoke makes it), or
# the one KALIDO_RENDER names.
#   bash scripts/web_test.sh
# With --speed it runs no tests but measures the page's redraws against the same
# work natively, its compressed size and its first picture (web/tests/speed.js; the
# other arguments go to it: --short, --scale K, --json FILE); the native program is
# built in build-bench/ as scripts/bench.sh builds, also with the portable extended
# real, or KALIDO_WEB_REDRAW_TIMING (and KALIDO_WEB_REDRAW_TIMING_PORTABLE) names it.
#   bash scripts/web_test.sh --speed --json speed.json
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
if [ "${1:-}" = --speed ]; then
  shift
  if [ -z "${KALIDO_WEB_REDRAW_TIMING:-}" ]; then
    {
      cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_SANITIZE=OFF \
        -DKALIDO_BENCH=ON > /dev/null
      cmake --build build-bench --target kalido_web_redraw_timing \
        kalido_web_redraw_timing_portable
    } >&2
    export KALIDO_WEB_REDRAW_TIMING=$PWD/build-bench/bin/kalido_web_redraw_timing
    export KALIDO_WEB_REDRAW_TIMING_PORTABLE=$PWD/build-bench/bin/kalido_web_redraw_timing_portable
  fi
  cd web/tests
  npm ci --no-audit --no-fund > /dev/null
  exec node speed.js "$@"
fi
export KALIDO_RENDER=${KALIDO_RENDER:-$PWD/build/bin/kalido-render}
[ -x "$KALIDO_RENDER" ] || { echo "web_test: no renderer at $KALIDO_RENDER (run scripts/run.sh --smoke)" >&2; exit 1; }
# The native drawing session the sequence test compares the page's edits with, beside
# the renderer (built in build/ when it is not there).
export KALIDO_SESSION_SEQUENCE=${KALIDO_SESSION_SEQUENCE:-$(dirname "$KALIDO_RENDER")/session_sequence}
if [ ! -x "$KALIDO_SESSION_SEQUENCE" ]; then
  cmake --build build --target session_sequence >&2
  KALIDO_SESSION_SEQUENCE=$PWD/build/bin/session_sequence
fi
cd web/tests
npm ci --no-audit --no-fund
node --test
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
node make_screenshots.js --short "$shots"
