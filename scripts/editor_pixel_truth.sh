#!/usr/bin/env bash
# How closely vector editors show our copies, for the record (heavy: installs
# Inkscape and LibreOffice Draw; not part of the test command). For each drawing
# of the table, kalido-render writes the PNG of our raster, the SVG and the EMF;
# then
#   rsvg       rsvg-convert draws the SVG at its own size,
#   ink-svg    Inkscape exports the SVG's page at 96 dpi (its 1:1 scale),
#   ink-emf    Inkscape imports the EMF and exports its page the same way,
#   lo-emf     LibreOffice Draw shows the EMF at its own size (the size a paste
#              gives it) on a page of that size, exported at one pixel per
#              screen pixel,
# and pixel_truth_compare counts the pixels of the top-left 440 x 440 that differ
# by more than 20 % after a 3 x 3 mean filter on both pictures (out of 193 600).
#   bash scripts/editor_pixel_truth.sh            # table on standard output
#   bash scripts/editor_pixel_truth.sh --rsvg-only  # the librsvg column alone (light)
set -euo pipefail
cd "$(dirname "$0")/.."

editors=true
[ "${1:-}" = --rsvg-only ] && editors=false
if $editors; then
  bash scripts/setup.sh inkscape libreoffice-draw
  columns=(rsvg ink-svg ink-emf lo-emf)
else
  bash scripts/setup.sh
  columns=(rsvg)
fi

build=${KALIDO_PIXEL_TRUTH_BUILD:-build-pixel-truth}  # a Release build folder
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF > /dev/null
nice ninja -C "$build" -j2 kalido-render pixel_truth_compare > /dev/null
render="$build/bin/kalido-render"
compare="$build/bin/pixel_truth_compare"
out="$build/editor-pixel-truth"
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

# name and kalido-render arguments
table=(
  "Rapid|--page 0"
  "Liss1|--page 1"
  "Rays1|--page 2"
  "Rays2|--page 3"
  "OBJFill|--page 4"
  "Rndpath|--page 5"
  "Rndpoints|--page 6"
  "Rndlines|--page 7"
  "Crvline|--page 8"
  "Web|--page 9"
  "Liss2|--page 10"
  "Mosaic|--page 11"
  "Radial|--page 12"
  "NonOverlap|--page 13"
  "OBJFill-pen32|--page 4 --set LW_CB1=1 --set LW_1=32 --set Color_LC2=1 --set Color_FC2=1"
  "OBJFill-rects-pen32|--page 4 --set Fill1_RB2=1 --set LW_CB1=1 --set LW_1=32 --set Color_FC2=1"
  "Rays2-pen32|--page 3 --set LW_CB1=1 --set LW_1=32"
  "Rndlines-pen3|--page 7 --set LW_CB1=1 --set LW_1=3 --set Color_LC2=1"
  "Mosaic-random|--page 11 --set Color_LC2=1 --set Color_FC2=1"
  "Radial-pen32|--page 12 --set LW_CB1=1 --set LW_1=32 --set Color_FC2=1"
  "NonOverlap-pen32|--page 13 --set LW_CB1=1 --set LW_1=32 --set Color_FC2=1"
)

# A flat Draw document holding the EMF at its own size (rclFrame, as a paste
# places it) on a page of exactly that size, without margins. (Without the
# office:styles element the office suite ignores the page layout.)
write_fodg() {  # emf, width mm, height mm, fodg
  cat > "$4" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="PM1">
   <style:page-layout-properties fo:margin-top="0mm" fo:margin-bottom="0mm" fo:margin-left="0mm"
    fo:margin-right="0mm" fo:page-width="$2mm" fo:page-height="$3mm"/>
  </style:page-layout>
  <style:style style:name="gr1" style:family="graphic">
   <style:graphic-properties draw:stroke="none" draw:fill="none"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Default" style:page-layout-name="PM1"/>
 </office:master-styles>
 <office:body><office:drawing><draw:page draw:name="page1" draw:master-page-name="Default">
  <draw:frame draw:style-name="gr1" svg:x="0mm" svg:y="0mm" svg:width="$2mm" svg:height="$3mm">
   <draw:image xlink:href="$1" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/>
  </draw:frame>
 </draw:page></office:drawing></office:body>
</office:document>
EOF
}

lo_profile="file://$PWD/$build/lo-profile"
# shellcheck disable=SC2046
printf "%-24s$(printf ' %%7s%.0s' "${columns[@]}")\n" drawing "${columns[@]}"
declare -A scores
for row in "${table[@]}"; do
  name=${row%%|*}
  args=${row#*|}
  base="$out/$name"
  # shellcheck disable=SC2086
  "$render" $args --seed 7 --clock 42 --format png -o "$base.png"
  # shellcheck disable=SC2086
  "$render" $args --seed 7 --clock 42 --format svg -o "$base.svg"
  # shellcheck disable=SC2086
  "$render" $args --seed 7 --clock 42 --format emf -o "$base.emf"

  rsvg-convert --background-color=white -o "$base.rsvg.png" "$base.svg"
  if $editors; then
    inkscape --export-type=png --export-area-page --export-background=white \
      --export-background-opacity=1 --export-filename="$base.ink-svg.png" "$base.svg" \
      > /dev/null 2>&1
    inkscape --export-type=png --export-area-page --export-background=white \
      --export-background-opacity=1 --export-filename="$base.ink-emf.png" "$base.emf" \
      > /dev/null 2>&1
    # The frame of our EMF: rclFrame in 0.01 mm at bytes 24..39.
    read -r wmm hmm < <(od -An -t d4 -j 32 -N 8 "$base.emf" | awk '{printf "%.2f %.2f\n", $1 / 100, $2 / 100}')
    read -r wpx hpx < <(od -An -t d4 -j 72 -N 8 "$base.emf")
    write_fodg "$(realpath "$base.emf")" "$wmm" "$hmm" "$base.fodg"
    soffice -env:UserInstallation="$lo_profile" --headless --convert-to \
      "png:draw_png_Export:{\"PixelWidth\":{\"type\":\"long\",\"value\":\"$wpx\"},\"PixelHeight\":{\"type\":\"long\",\"value\":\"$hpx\"}}" \
      --outdir "$out/lo" "$base.fodg" > /dev/null 2>&1
    cp "$out/lo/$name.png" "$base.lo-emf.png"
  fi

  line=$(printf '%-24s' "$name")
  for c in "${columns[@]}"; do
    s=$("$compare" "$base.png" "$base.$c.png")
    scores[$c]+="$s "
    line+=$(printf ' %7s' "$s")
  done
  echo "$line"
done
for c in "${columns[@]}"; do
  # shellcheck disable=SC2086
  printf '%-8s median %6s  max %6s\n' "$c" \
    "$(printf '%s\n' ${scores[$c]} | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}')" \
    "$(printf '%s\n' ${scores[$c]} | sort -n | tail -1)"
done
