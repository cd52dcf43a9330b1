#!/usr/bin/env bash
# Builds the two libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs them for the given number of seconds in all
# (default 60), half each: the picture loader from freshly made seed pictures, then
# the recipe reader from the real recipes in tests/fuzz/recipe-seeds. The corpora
# they grow are kept in build-fuzz/corpus and build-fuzz/recipe-corpus for the next
# run; a failing input is written to build-fuzz/ as crash-*, timeout-* or oom-*
# (recipe-crash-*, ... for the recipe reader) and can be replayed with
#     build-fuzz/bin/picture_loader_fuzz build-fuzz/crash-<hash>
#     build-fuzz/bin/recipe_reader_fuzz build-fuzz/recipe-crash-<hash>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cxx=${KALIDO_FUZZ_CXX:-clang++-14}
mkdir -p "$out/corpus" "$out/recipe-corpus"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKALIDO_FUZZ=ON -DKALIDO_SANITIZE=ON -DKALIDO_BENCH=OFF >/dev/null
cmake --build "$out" --target picture_loader_fuzz recipe_reader_fuzz make_fuzz_seeds
rm -rf "$out/seeds"
"$out/bin/make_fuzz_seeds" "$out/seeds"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
picture_seconds=$(( (seconds + 1) / 2 ))
recipe_seconds=$(( seconds - picture_seconds ))
# New inputs go to each corpus (first directory); the seeds are read only.
"$out/bin/picture_loader_fuzz" -max_total_time="$picture_seconds" -rss_limit_mb=2048 -timeout=10 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
if [ "$recipe_seconds" -gt 0 ]; then
  "$out/bin/recipe_reader_fuzz" -max_total_time="$recipe_seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len=16384 -dict=tests/fuzz/recipe.dict -print_final_stats=1 \
    -artifact_prefix="$out/recipe-" "$out/recipe-corpus" tests/fuzz/recipe-seeds
fi
