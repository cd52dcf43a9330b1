#!/usr/bin/env bash
# Builds the engine, its test program and kalido-render for WebAssembly with Debian's
# Emscripten into build-wasm/, and runs the engine tests under Node. Then
# `node build-wasm/kalido-render.js` takes kalido-render's arguments (command
# listings, SVG, EMF, PDF, PNG; BMP pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
# Emscripten's own JavaScript tools find Debian's Node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-wasm --target kalido-render-wasm engine_tests
node build-wasm/src/engine/engine_tests.js
