#!/usr/bin/env bash
# Builds KALIDO's browser page (the engine as WebAssembly, web/) into build-web/site/
# and serves it on http://127.0.0.1:${PORT:-8080}/ until stopped.
#   bash scripts/web.sh --build-only
# only builds the site;
#   bash scripts/web.sh --screenshots
# builds it and takes the pictures of its two layouts for docs/web.md
# (docs/web-wide.png, docs/web-phone.png; web/tests/make_screenshots.js).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Emscripten's own JavaScript tools find Debian's Node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# The WebAssembly build folder of scripts/wasm.sh (the same configuration), so the
# engine is compiled once for both.
emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build-wasm --target kalido-web
site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/style.css web/*.js build-wasm/kalido.js build-wasm/kalido.wasm "$site/"
# Links, history, files and offline use (docs/web.md).
cp web/keeping.css web/manifest.webmanifest "$site/"
mkdir -p "$site/icons"
for size in 32 48 64 128 256; do
  cp "data/icons/$size/org.kalido.Kalido.png" "$site/icons/kalido-$size.png"
done
cp data/icons/scalable/org.kalido.Kalido.svg "$site/icons/kalido.svg"
# The service worker keeps every file of the site, in a cache named after their
# contents: a changed site is a new cache.
python3 - "$site" <<'PY'
import hashlib, json, pathlib, sys
site = pathlib.Path(sys.argv[1])
files = sorted(str(p.relative_to(site)) for p in site.rglob('*') if p.is_file() and p.name != 'sw.js')
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b'\0' + (site / name).read_bytes())
worker = site / 'sw.js'
text = worker.read_text(encoding='utf-8').replace('@SITE_VERSION@', digest.hexdigest()[:16])
worker.write_text(text.replace('/* @SITE_FILES@ */ []', json.dumps(files)), encoding='utf-8')
PY
echo "web: the site is in $site"
if [ "${1:-}" = --build-only ]; then
  exit 0
fi
if [ "${1:-}" = --screenshots ]; then
  (cd web/tests && npm ci --no-audit --no-fund && node make_screenshots.js)
  exit 0
fi
port=${PORT:-8080}
echo "web: serving http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
