#!/usr/bin/env bash
# Checks every command block of README.md and of the pages under docs/, so that no
# command they show can break unseen:
#   - a block of kalido-render commands runs as written, in a scratch folder, with the
#     Release build's programs on the PATH (it must exit 0);
#   - `bash scripts/NAME.sh …` names a script that exists and that a CI step runs
#     (.ci/run, scripts/test.sh or scripts/check_scripts.sh);
#   - a block of source folders names folders and files that exist;
#   - any other line must be one of the lines below, each with the check that covers
#     it (a line the README gains without a check here fails).
# Expects the Release build in build/ (scripts/check_scripts.sh makes it).
#   bash scripts/check_readme_commands.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bin="$root/build/bin"
[ -x "$bin/kalido-render" ] || { echo "no Release build in build/ (run scripts/run.sh --smoke)" >&2; exit 1; }

# Lines that are neither renderer commands nor scripts, and how each is checked.
declare -A covered=(
  ["cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_BENCH=OFF"]="run"
  ["cmake --build build && (cd build && cpack)      # kalido_1.0_amd64.deb"]="run"
  ["sudo apt install ./build/kalido_1.0_amd64.deb"]="deb"
  ["git diff --stat tests/reference"]="run"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The indented code blocks of the README and the docs pages, one file each, with the
# page it comes from beside it (blockN.page).
awk -v dir="$work" '
  FNR == 1 { inblock = 0; prev = "" }
  /^    / && (prev == "" || inblock) { if (!inblock) { n++; inblock = 1
                                         print FILENAME > (dir "/block" n ".page") }
                                       print substr($0, 5) > (dir "/block" n); prev = $0; next }
  { inblock = 0; prev = $0 }' README.md docs/*.md

ci_steps=$(cat .ci/run scripts/test.sh scripts/check_scripts.sh)
checked=0
for block in "$work"/block*; do
  [[ $block == *.page ]] && continue
  page=$(cat "$block.page")
  first=$(grep -v -E '^\s*(#|$)' "$block" | head -1)
  case $first in
    kalido-render* | for\ *)
      # Renderer commands: run as written, with the files they name at hand (a
      # picture for the mask, a saved drawing, a folder for numbered files).
      scratch="$work/run-${block##*/}"
      mkdir -p "$scratch/out"
      (cd "$scratch" && "$bin/kalido-render" --page 13 --format png -o shape.png &&
        "$bin/kalido-render" --page Web --seed 7 --format svg -o drawing.svg)
      if ! (cd "$scratch" && PATH="$bin:$PATH" bash -euo pipefail "$block" > "$block.stdout" 2> "$block.stderr"); then
        fail "$page: a block failed: $(head -c 300 "$block.stderr")"
        sed 's/^/    /' "$block"
      fi
      checked=$((checked + 1))
      continue
      ;;
    src/*)
      # The layout of the source: every name listed exists.
      while read -r path _; do
        [[ $path == */ ]] || continue  # a folder; other lines continue a description
        [ -e "$path" ] || [ -e "src/engine/$path" ] || [ -e "src/ui/$path" ] ||
          fail "$page: the source layout names $path, which does not exist"
      done < "$block"
      checked=$((checked + 1))
      continue
      ;;
  esac
  while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    if [[ $line =~ ^bash\ scripts/([a-z_]+\.sh) ]]; then
      script=scripts/${BASH_REMATCH[1]}
      [ -f "$script" ] || fail "$page runs $script, which does not exist"
      grep -q "$script" <<< "$ci_steps" || fail "$page runs $script, which no CI step runs"
    elif [ -n "${covered[$line]:-}" ]; then
      case ${covered[$line]} in
        run) (eval "$line") > "$work/out" 2>&1 || { fail "$page: a command failed: $line"; tail -20 "$work/out"; } ;;
        deb) # The package the install line installs: both programs and the menu entry.
          deb=build/kalido_1.0_amd64.deb
          # The listing is read whole first: grep -q stops early, and under pipefail
          # the listing cut short would count as a failure.
          contents=$(dpkg-deb --contents "$deb") || { fail "$deb cannot be read"; contents=; }
          for f in ./usr/bin/kalido ./usr/bin/kalido-render ./usr/share/applications/; do
            grep -q " $f" <<< "$contents" || fail "$deb lacks $f"
          done
          ;;
      esac
    else
      fail "$page: a command no check covers: $line"
    fi
    checked=$((checked + 1))
  done < "$block"
done

echo "README and docs commands: $checked blocks and lines checked, $failures failed"
((failures == 0))
