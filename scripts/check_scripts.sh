#!/usr/bin/env bash
# Runs every script of scripts/ that neither .ci/run nor the test command runs, each in its
# short or checking mode, then checks every command of the README
# (scripts/check_readme_commands.sh). CI runs it after the test command; a script
# added to scripts/ without a step here or in the test command fails it.
#   bash scripts/check_scripts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Every script has a CI step: here, in .ci/run or in the test command, or is one of
# these, with the reason it is left to a person at a real machine.
declare -A by_hand=(
  # Its checks of a window moved across screens wait for the window to settle and
  # failed on time alone on a loaded machine; screen_move_uitest in the test command
  # checks the same on offscreen screens.
  [scripts/screen_move_check.sh]=1
)
steps=$(cat .ci/run scripts/test.sh "$0")
for script in scripts/*.sh; do
  [ -n "${by_hand[$script]:-}" ] && continue
  grep -q "bash $script" <<< "$steps" || { echo "FAIL: no CI step runs $script" >&2; exit 1; }
done

step() { echo "== $*"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step "benchmark: one row, as JSON"
bash scripts/bench.sh --benchmark_filter='^raster/Web/defaults/' --benchmark_format=json \
  > "$work/bench.json" 2> "$work/bench.table"
jq -e '[.benchmarks[] | select(.name | startswith("raster/Web/defaults"))] | length > 0' \
  "$work/bench.json" > /dev/null

step "reference listings recorded again are the committed ones"
bash scripts/record_references.sh --check

step "the icon drawn again is the committed one"
bash scripts/make_icons.sh --check

step "the README screenshot tool"
bash scripts/screenshot.sh "$work/window.png" 13
[ -s "$work/window.png" ]

step "editors' pixel truth, librsvg only"
KALIDO_PIXEL_TRUTH_BUILD=build bash scripts/editor_pixel_truth.sh --rsvg-only

step "a plot file written and its layers listed"
KALIDO_PLOT_CHECK_BUILD=build bash scripts/plot_check.sh --dry-run

step "the browser page built, then its browser tests"
bash scripts/web.sh --build-only
bash scripts/web_test.sh

step "the browser page's speed figures, one batch each"
bash scripts/web_test.sh --speed --short --json "$work/speed.json"
jq -e '(.redraws | length) == 28 and all(.redraws[]; .webMs > 0 and .nativeMs > 0)
       and .size.gzip > 0 and .firstPicture.pictureMs > 0' "$work/speed.json" > /dev/null

step "every command of the README"
bash scripts/check_readme_commands.sh
