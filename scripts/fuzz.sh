#!/usr/bin/env bash
# Builds the picture loader fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it for the given number of seconds
# (default 60) from freshly made seed pictures. The corpus it grows is kept in
# build-fuzz/corpus for the next run; a failing input is written to build-fuzz/ as
# crash-*, timeout-* or oom-* and can be replayed with
#     build-fuzz/bin/picture_loader_fuzz build-fuzz/crash-<hash>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cxx=${KALIDO_FUZZ_CXX:-clang++-14}
mkdir -p "$out/corpus"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DKALIDO_FUZZ=ON -DKALIDO_SANITIZE=ON -DKALIDO_BENCH=OFF >/dev/null
cmake --build "$out" --target picture_loader_fuzz make_fuzz_seeds
rm -rf "$out/seeds"
"$out/bin/make_fuzz_seeds" "$out/seeds"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# New inputs go to the corpus (first directory); the seeds are read only.
"$out/bin/picture_loader_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
