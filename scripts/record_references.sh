#!/bin/bash
# Re-records the reference command listings in tests/reference/ from the program as
# it is now (after a deliberate change of a generator), in a Release build in build/.
# Check the result with `git diff --stat tests/reference`.
#   bash scripts/record_references.sh --check
# records them the same way and fails unless they come out as committed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build engine_tests
KALIDO_RECORD_REFERENCES=1 build/bin/engine_tests \
  --gtest_filter='ReferenceListings.*'
if [ "${1:-}" = --check ]; then
  git diff --exit-code --stat -- tests/reference
  untracked=$(git ls-files --others --exclude-standard -- tests/reference)
  [ -z "$untracked" ] || { echo "new listings: $untracked" >&2; exit 1; }
  echo "reference listings: recorded again, unchanged"
fi
