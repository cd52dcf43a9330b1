#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the whole test suite (engine and window tests), the engine tests once more with
# the portable extended real and once under WebAssembly, the WebAssembly renderer
# against the native one, then fuzzes the picture loader and the recipe reader for a minute
# (scripts/fuzz.sh). KALIDO_WERROR=ON (as CI sets it) turns compiler warnings into
# errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALIDO_SANITIZE=ON \
  -DKALIDO_WERROR="${KALIDO_WERROR:-OFF}"
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
# The engine tests and reference listings again with the portable extended real in
# place of the x87 long double (what every other platform uses).
cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALIDO_PORTABLE_REAL=ON \
  -DKALIDO_BENCH=OFF -DKALIDO_WERROR="${KALIDO_WERROR:-OFF}"
cmake --build build-portable --target engine_tests
build-portable/bin/engine_tests
# The engine tests under WebAssembly, then its renderer under Node against the native
# one, byte for byte.
bash scripts/wasm.sh
bash scripts/wasm_compare.sh build-asan/bin/kalido-render
bash scripts/validate_desktop_data.sh
bash scripts/fuzz.sh 60
