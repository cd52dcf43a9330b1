#!/usr/bin/env bash
# Runs the WebAssembly kalido-render (build-wasm/kalido-render.js, under Node) beside
# the native one on every stored reference listing and on the table of cases in
# tests/wasm/cases.txt, and fails on the first output that differs by a byte.
#   bash scripts/wasm_compare.sh NATIVE_KALIDO_RENDER
set -euo pipefail
cd "$(dirname "$0")/.."
native="$1"
wasm=(node build-wasm/kalido-render.js)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
checked=0

# An SVG's recipe carries loaded pictures as PNG, which only the desktop build can
# encode; the WebAssembly build writes the note for such a picture instead. Those
# lines are left out of the comparison; everything else must match.
without_picture_lines() {
  grep -a -v -E '^(color-map-png: |mask-png: |Note: a loaded )' "$1" || true
}

# Runs both renderers with the same arguments; both must exit alike and write the
# same bytes, apart from the picture lines above. $expected (a file), when set, must
# match too.
compare() {
  local native_status=0 wasm_status=0
  "$native" "$@" > "$work/native" 2> "$work/native.err" || native_status=$?
  "${wasm[@]}" "$@" > "$work/wasm" 2> "$work/wasm.err" || wasm_status=$?
  without_picture_lines "$work/native" > "$work/native.cmp"
  without_picture_lines "$work/wasm" > "$work/wasm.cmp"
  if [ "$native_status" != "$wasm_status" ] || ! cmp -s "$work/native.cmp" "$work/wasm.cmp"; then
    echo "DIFFERENT (native exit $native_status, wasm exit $wasm_status): kalido-render $*"
    cmp "$work/native.cmp" "$work/wasm.cmp" || true
    cat "$work/wasm.err"
    exit 1
  fi
  if [ -n "${expected:-}" ] && ! cmp -s "$work/wasm" "$expected"; then
    echo "DIFFERENT from the reference listing $reference: kalido-render $*"
    exit 1
  fi
  checked=$((checked + 1))
}

# The reference listings: a header of "# page", "# seed", "# clock", "# runs" and
# "# set" lines, then the listing.
for reference in tests/reference/*.txt; do
  [ -e "$reference" ] || continue
  args=()
  while IFS= read -r line; do
    case "$line" in
      "# page "*) args+=(--page "${line#\# page }") ;;
      "# seed "*) args+=(--seed "${line#\# seed }") ;;
      "# clock "*) args+=(--clock "${line#\# clock }") ;;
      "# runs "*) args+=(--runs "${line#\# runs }") ;;
      "# set "*) args+=(--set "${line#\# set }") ;;
      "#"*) ;;
      *) break ;;
    esac
  done < "$reference"
  grep -v '^#' "$reference" > "$work/expected"
  expected="$work/expected" compare "${args[@]}"
done

# The table: one case per line, kalido-render's arguments (no quoting needed).
while read -r -a args; do
  [ ${#args[@]} -eq 0 ] || [ "${args[0]:0:1}" = "#" ] && continue
  compare "${args[@]}"
done < tests/wasm/cases.txt
echo "wasm_compare: $checked outputs identical"
