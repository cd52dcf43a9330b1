#!/usr/bin/env bash
# Writes a plot file, draws a picture of its layers and lists them as Inkscape sees
# them (heavy: installs Inkscape; not part of the test command).
#   bash scripts/plot_check.sh                 # build, write, picture, Inkscape's list
#   bash scripts/plot_check.sh --dry-run       # build, write and picture only, for CI:
#   KALIDO_RENDER=build-asan/bin/kalido-render bash scripts/plot_check.sh --dry-run
#   bash scripts/plot_check.sh --dry-run --picture docs/plot-layers.png  # the README's
#   bash scripts/plot_check.sh -- --paper A3 --landscape   # more kalido-render options
# The plot file is Radial at its start values, coloured from a map of three bands, so
# that it has three pens. Its layer labels are listed from the file, and then (without
# --dry-run) from Inkscape's own reading of it, which must name the same layers. The
# picture shows the sheet once per layer with only that layer, then whole.
set -euo pipefail
cd "$(dirname "$0")/.."

dry_run=0
picture=
while [ $# -gt 0 ]; do
  case "$1" in
    --dry-run) dry_run=1; shift ;;
    --picture) picture=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

build=${KALIDO_PLOT_CHECK_BUILD:-build-plot-check}  # a Release build folder
# KALIDO_RENDER names a kalido-render already built (e.g. the test command's
# build-asan/bin/kalido-render), which skips the build.
render=${KALIDO_RENDER:-}
if [ -z "$render" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF > /dev/null
  nice ninja -C "$build" -j2 kalido-render > /dev/null
  render="$build/bin/kalido-render"
fi
out="$build/plot-check"
mkdir -p "$out"
plot="$out/plot.svg"
export QT_QPA_PLATFORM=offscreen

"$render" --page Radial --color-map docs/plot-colour-bands.png --set Color_LC3=1 \
  --format plot-svg --plot-stats -o "$plot" "$@"
echo "$plot: $(stat -c %s "$plot") bytes"
# The labels as written: one top-level layer per pen colour, numbered from 1.
grep -o 'inkscape:label="[^"]*"' "$plot" | sed 's/inkscape:label=//; s/"//g' > "$out/layers-file.txt"
layers=$(wc -l < "$out/layers-file.txt")
echo "layers in the file: $layers"
if [ "$layers" -lt 1 ] || grep -q 'fill="#' "$plot"; then
  echo "plot_check: the plot file has no layer or a filled shape" >&2
  exit 1
fi
if ! awk '{ if ($1 != NR) exit 1 }' "$out/layers-file.txt"; then
  echo "plot_check: the layers are not numbered 1, 2, ... in order" >&2
  exit 1
fi

# The picture: each layer alone (the others hidden as Inkscape hides a layer), then the
# whole sheet, each framed by the paper's edge.
tiles=()
for k in $(seq 1 "$layers") all; do
  if [ "$k" = all ]; then
    cp "$plot" "$out/layer-$k.svg"
  else
    sed -E "/groupmode=\"layer\"/{/id=\"layer$k\"/!s/<g /<g style=\"display:none\" /}" \
      "$plot" > "$out/layer-$k.svg"
  fi
  rsvg-convert -w 240 -b white "$out/layer-$k.svg" -o "$out/layer-$k.png"
  tiles+=("$out/layer-$k.png")
done
convert "${tiles[@]}" -bordercolor '#888888' -border 1 -bordercolor white -border 6 +append +repage \
  "$out/layers.png"
echo "picture of the layers: $out/layers.png"
[ -n "$picture" ] && cp "$out/layers.png" "$picture"

if [ "$dry_run" = 1 ]; then
  cat "$out/layers-file.txt"
  exit 0
fi

bash scripts/setup.sh inkscape
# Inkscape lists every object with its id and box; the layers are the ids layerN.
inkscape --query-all "$plot" 2> /dev/null | grep -E '^layer[0-9]+,' | cut -d, -f1 > "$out/layers-inkscape.txt"
echo "layers Inkscape reads: $(wc -l < "$out/layers-inkscape.txt")"
paste -d' ' "$out/layers-inkscape.txt" "$out/layers-file.txt"
if [ "$(wc -l < "$out/layers-inkscape.txt")" != "$layers" ]; then
  echo "plot_check: Inkscape reads a different number of layers" >&2
  exit 1
fi
