#!/usr/bin/env bash
# Builds the picture loader fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it for the given number of seconds
# (default 60) from freshly made seed pictures. The corpus it grows is kept in
# build-fuzz/corpus for the next run; a failing input is written to build-fuzz/ as
# crash-*, timeout-* or oom-* and can be replayed with
#     build-fuzz/picture_loader_fuzz build-fuzz/crash-<hash>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cxx=${KALIDO_FUZZ_CXX:-clang++-14}
mkdir -p "$out/corpus"

read -r -a qt <<<"$(pkg-config --cflags --libs Qt6Gui)"
common=(-std=c++20 -g -O1 -fPIC -ffp-contract=off -fno-omit-frame-pointer -Isrc -Itests/fuzz)
# The loader and everything it writes into.
sources=(src/attributes/picture_loader_qt.cpp src/attributes/bmp_check.cpp
         src/attributes/picture_stretch.cpp src/attributes/color_map.cpp src/attributes/mask.cpp)

"$cxx" "${common[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  tests/fuzz/picture_loader_fuzz.cpp "${sources[@]}" "${qt[@]}" -o "$out/picture_loader_fuzz"
"$cxx" "${common[@]}" tests/fuzz/make_fuzz_seeds.cpp "${qt[@]}" -o "$out/make_fuzz_seeds"
rm -rf "$out/seeds"
"$out/make_fuzz_seeds" "$out/seeds"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# New inputs go to the corpus (first directory); the seeds are read only.
"$out/picture_loader_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
