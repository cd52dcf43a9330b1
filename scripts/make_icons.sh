#!/usr/bin/env bash
# Draws the application icon with the program's own engine: a Radial pattern with
# random fill colours, cut to the 440 x 440 square, as SVG and in the hicolor PNG
# sizes (scaled with ImageMagick's convert). The results are committed under data/icons.
set -euo pipefail
cd "$(dirname "$0")/.."
render=${RENDER:-build/bin/kalido-render}
id=org.kalido.Kalido
args=(--page Radial --set Color_FC2=1 --set RTB1=40 --set RTB2=20 --set RTB3=20 --seed 7)
mkdir -p data/icons/scalable
"$render" "${args[@]}" --format svg |
  sed -E '0,/<svg /s/width="[^"]*" height="[^"]*" viewBox="[^"]*"/width="440" height="440" viewBox="0 0 440 440"/' \
  > data/icons/scalable/$id.svg
tmp=$(mktemp --suffix=.png)
"$render" "${args[@]}" --format png --output "$tmp"
for size in 16 32 48 64 128 256; do
  mkdir -p data/icons/$size
  convert "$tmp" -transparent white -filter Lanczos -resize ${size}x${size} -strip data/icons/$size/$id.png
done
rm -f "$tmp"
