#!/bin/bash
# Re-records the reference command listings in tests/reference/ from the program as
# it is now (after a deliberate change of a generator), in a Release build in build/.
# Check the result with `git diff --stat tests/reference`.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build engine_tests
KALIDO_RECORD_REFERENCES=1 build/bin/engine_tests \
  --gtest_filter='ReferenceListings.*'
