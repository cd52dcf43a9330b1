#!/usr/bin/env bash
# Moves the real window between two screens of different density and checks the
# drawing square after every move (needs an X server, so it is not part of the test
# command; screen_move_uitest guards the same on offscreen screens in the suite).
#
# One virtual X screen of 2400 x 1200 is split into two monitors, LEFT and RIGHT,
# 1200 x 1200 each; QT_SCREEN_SCALE_FACTORS gives them their densities, as Qt on X11
# sees a desktop of two screens of different density. No window manager runs: the
# window is moved as one moves it (xdotool). After each move
#   - the window has its size, 792 x 508 pixels, in the new screen's device pixels;
#   - the square's device pixels equal kalido-render's picture at that scale, outside
#     the copy button (at a fractional density: closer to the picture at the next
#     whole scale, scaled down, than to the plain picture blown up);
#   - the copy on the clipboard (its SVG, recipe included) is the copy made before
#     the first move: no new random number was drawn;
#   - on Rays 2 the guide line from Point1 up to Point3 is one device pixel wide.
# Screenshots stay in OUT_DIR (default build/screen-move-check).
#   bash scripts/screen_move_check.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

# The tools it drives, and the Debian packages they come in.
packages=()
for tool in Xvfb:xvfb xrandr:x11-xserver-utils xdotool:xdotool xclip:xclip xwininfo:x11-utils \
  import:imagemagick convert:imagemagick compare:imagemagick identify:imagemagick; do
  command -v "${tool%%:*}" > /dev/null || packages+=("${tool#*:}")
done
((${#packages[@]} == 0)) || bash scripts/setup.sh "${packages[@]}"

build=${KALIDO_SCREEN_CHECK_BUILD:-build}  # a Release build folder
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
nice ninja -C "$build" -j2 kalido kalido-render > /dev/null
kalido="$build/bin/kalido"
render="$build/bin/kalido-render"
out=${1:-$build/screen-move-check}
rm -rf "$out"
mkdir -p "$out"

started=()
cleanup() { for pid in "${started[@]}"; do kill "$pid" 2> /dev/null || true; done; }
trap cleanup EXIT

# A virtual X server of its own: -noreset keeps the monitors when clients leave.
Xvfb -displayfd 3 -noreset -screen 0 2400x1200x24 3> "$out/display" 2> "$out/xvfb.log" &
started+=($!)
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$out/display")"
export DISPLAY
xrandr --setmonitor LEFT 1200/317x1200/317+0+0 screen > /dev/null
xrandr --setmonitor RIGHT 1200/317x1200/317+1200+0 none > /dev/null
xrandr --listmonitors

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

win=""
kalido_pid=""
# Starts the window with the screens' densities "LEFT=a;RIGHT=b".
start() {
  # Its own data folder: the check leaves the user's history alone.
  XDG_DATA_HOME="$out/data" QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="$1" "$kalido" 2> "$out/kalido.log" &
  kalido_pid=$!
  started+=("$kalido_pid")
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^KALIDO \(for ORBEN\)$' | head -1) || true
  if [ -z "$win" ]; then
    echo "FAIL: the window did not appear within 20 s (see $out/kalido.log)"
    exit 1
  fi
  sleep 1
}
stop() { kill "$kalido_pid"; wait "$kalido_pid" 2> /dev/null || true; }

# Moves the window to native x $1 on the screen of density $2; the window must
# then have its fixed size, 792 x 508 pixels, in that screen's device pixels.
move() {
  xdotool windowmove "$win" "$1" 43
  sleep 1
  local size expected
  size=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  expected="$(awk "BEGIN{print int(792*$2+0.5) \"x\" int(508*$2+0.5)}")"
  echo "moved to x $1 (density $2): window $size device pixels"
  [ "$size" = "$expected" ] || fail "the window is $size device pixels at density $2, not $expected"
}

winx() { xwininfo -id "$win" | awk '/Absolute upper-left X/{print $4}'; }
winy() { xwininfo -id "$win" | awk '/Absolute upper-left Y/{print $4}'; }

# The square at density $2 from screenshot $1, the copy button painted black.
square() {
  local shot=$1 f=$2 side offset
  side=$(awk "BEGIN{print int(440*$f+0.5)}")
  offset=$(awk "BEGIN{print int(16*$f+0.5)}")
  convert "$shot" -crop "${side}x${side}+$(($(winx) + offset))+$(($(winy) + offset))" +repage \
    -fill black -draw "rectangle $(awk "BEGIN{print int(408*$f)}"),$(awk "BEGIN{print int(410*$f)}") $side,$side" \
    "${shot%.png}-square.png"
  echo "${shot%.png}-square.png"
}

# The renderer's picture $1 at scale $2, the copy button painted black.
reference() {
  local png=$1 k=$2 name=$3
  convert "$png" -fill black -draw "rectangle $((408 * k)),$((410 * k)) $((440 * k)),$((440 * k))" "$out/$name"
  echo "$out/$name"
}

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true; }

copy() {
  printf '' | xclip -selection clipboard -i
  xdotool windowfocus "$win"
  sleep 0.2
  xdotool key ctrl+c
  sleep 0.5
  xclip -selection clipboard -o -t image/svg+xml > "$out/$1.svg" 2> /dev/null || true
}

# Checks the square of the start-up drawing (recipe $out/start.svg) at density $2.
check_square() {
  local name=$1 f=$2 shown
  import -window root "$out/$name.png"
  shown=$(square "$out/$name.png" "$f")
  case $f in
    1 | 2 | 3)
      local diff
      diff=$(differing "$shown" "$(reference "$out/render-$f.png" "$f" "ref-$f.png")")
      echo "$name: density $f, square $(identify -format %wx%h "$shown"), $diff pixels differ from kalido-render --scale $f"
      [ "$diff" = 0 ] || fail "$name: the square is not the scale $f picture"
      ;;
    *)
      local down up
      convert "$(reference "$out/render-2.png" 2 ref-2.png)" -resize "$(identify -format %wx%h "$shown")!" "$out/ref-2-down.png"
      convert "$(reference "$out/render-1.png" 1 ref-1.png)" -resize "$(identify -format %wx%h "$shown")!" "$out/ref-1-up.png"
      down=$(rmse "$shown" "$out/ref-2-down.png")
      up=$(rmse "$shown" "$out/ref-1-up.png")
      echo "$name: density $f, square $(identify -format %wx%h "$shown"), RMSE against scale 2 scaled down $down, against scale 1 blown up $up"
      awk "BEGIN{exit !($down < $up)}" || fail "$name: the square is not drawn at scale 2"
      ;;
  esac
  copy "$name"
  cmp -s "$out/start.svg" "$out/$name.svg" || fail "$name: the copy changed"
}

# Guide line 1 of Rays 2 at density $2: square column 208 k red, its neighbours not.
check_guide() {
  local name=$1 k=$2 x y
  import -window root "$out/$name.png"
  x=$(($(winx) + 16 * k + 208 * k))
  y=$(($(winy) + 16 * k + 150 * k))
  local row
  row=$(convert "$out/$name.png" -crop "3x1+$((x - 1))+$y" +repage -depth 8 txt:- |
    awk 'NR>1{printf "%s ", $3}')
  echo "$name: density $k, guide line pixels at columns 208k-1..208k+1: $row"
  [ "$row" = "#FFFFFF #FF0000 #FFFFFF " ] || fail "$name: the guide line is not one device pixel wide at 208 k"
  copy "$name"
  cmp -s "$out/rays.svg" "$out/$name.svg" || fail "$name: the copy changed"
}

"$render" --page 13 --runs 11 --format png > "$out/render-1.png"
"$render" --page 13 --runs 11 --format png --scale 2 > "$out/render-2.png"

for factors in "LEFT=1;RIGHT=2" "LEFT=2;RIGHT=1" "LEFT=1;RIGHT=1.5"; do
  left=${factors#LEFT=}
  left=${left%%;*}
  right=${factors#*RIGHT=}
  tag="left${left}-right${right}"
  echo "== screens $factors"
  start "$factors"
  copy start
  [ -s "$out/start.svg" ] || fail "$tag: nothing was copied"
  check_square "$tag-1-start" "$left"
  move 1250 "$right"
  check_square "$tag-2-moved-right" "$right"
  move 46 "$left"
  check_square "$tag-3-moved-back" "$left"
  if [ "$factors" = "LEFT=2;RIGHT=1" ]; then
    # Rays 2 (its tab at window 644,39), then over to density 1 and back.
    xdotool mousemove $(($(winx) + 644 * 2)) $(($(winy) + 39 * 2)) click 1
    sleep 1
    copy rays
    [ -s "$out/rays.svg" ] || fail "$tag: nothing was copied on Rays 2"
    check_guide "$tag-4-rays" 2
    move 1250 1
    check_guide "$tag-5-rays-moved-right" 1
    move 46 2
    check_guide "$tag-6-rays-moved-back" 2
    # Dropped across the border, the window settles on one screen at that screen's
    # size, rather than going back and forth between the two.
    for x in 300 600 900 1100; do
      xdotool windowmove "$win" "$x" 43
      sleep 1
      settled_before=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x "+" w "x" h}')
      sleep 2
      settled_after=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x "+" w "x" h}')
      echo "across the border at x $x: $settled_before, 2 s later $settled_after"
      [ "$settled_before" = "$settled_after" ] || fail "$tag: the window does not settle at x $x"
      case ${settled_after#*+} in
        792x508 | 1584x1016) ;;
        *) fail "$tag: the window is ${settled_after#*+} across the border at x $x" ;;
      esac
    done
  fi
  stop
done

echo "screenshots in $out"
if ((failures)); then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
