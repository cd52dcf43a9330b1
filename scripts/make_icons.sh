#!/usr/bin/env bash
# Draws the application icon with the program's own engine: a Radial pattern with
# random fill colours, cut to the 440 x 440 square, as SVG and in the hicolor PNG
# sizes (scaled with ImageMagick's convert). The results are committed under data/icons.
#   bash scripts/make_icons.sh --check
# draws them into a scratch folder instead and fails unless the SVG is the committed
# one byte for byte and each PNG has the committed pixels.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh imagemagick
render=${RENDER:-build/bin/kalido-render}
if [ ! -x "$render" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF > /dev/null
  cmake --build build --target kalido-render
fi
check=false
out=data/icons
if [ "${1:-}" = --check ]; then
  check=true
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
id=org.kalido.Kalido
args=(--page Radial --set Color_FC2=1 --set RTB1=40 --set RTB2=20 --set RTB3=20 --seed 7)
mkdir -p "$out/scalable"
"$render" "${args[@]}" --format svg |
  sed -E '0,/<svg /s/width="[^"]*" height="[^"]*" viewBox="[^"]*"/width="440" height="440" viewBox="0 0 440 440"/' \
  > "$out/scalable/$id.svg"
tmp=$(mktemp --suffix=.png)
"$render" "${args[@]}" --format png --output "$tmp"
for size in 16 32 48 64 128 256; do
  mkdir -p "$out/$size"
  convert "$tmp" -transparent white -filter Lanczos -resize ${size}x${size} -strip "$out/$size/$id.png"
done
rm -f "$tmp"
if $check; then
  cmp "$out/scalable/$id.svg" "data/icons/scalable/$id.svg"
  for size in 16 32 48 64 128 256; do
    differing=$(compare -metric AE "$out/$size/$id.png" "data/icons/$size/$id.png" null: 2>&1) || true
    [ "$differing" = 0 ] || { echo "icon $size: $differing pixels differ" >&2; exit 1; }
  done
  echo "icons: drawn again, unchanged"
fi
