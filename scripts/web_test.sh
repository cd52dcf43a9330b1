#!/usr/bin/env bash
# Builds the browser page (scripts/web.sh --build-only) and runs its browser tests
# (web/tests) in Debian's Chromium: the square's pixels against kalido-render's PNG of
# the same recipe, and takes the pictures of the two layouts in their short mode
# (into a scratch folder; scripts/web.sh --screenshots writes them into docs/).
# Compares with the Release renderer in build/ (scripts/run.sh --smoke makes it), or
# the one KALIDO_RENDER names.
#   bash scripts/web_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
export KALIDO_RENDER=${KALIDO_RENDER:-$PWD/build/bin/kalido-render}
[ -x "$KALIDO_RENDER" ] || { echo "web_test: no renderer at $KALIDO_RENDER (run scripts/run.sh --smoke)" >&2; exit 1; }
cd web/tests
npm ci --no-audit --no-fund
node --test
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
node make_screenshots.js --short "$shots"
