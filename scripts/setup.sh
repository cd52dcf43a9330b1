#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need, and any
# further packages named as arguments (e.g. the editors a comparison script drives).
set -euo pipefail
packages=(qt6-base-dev qt6-svg-dev cmake ninja-build g++ libgtest-dev libbenchmark-dev
          emf2svg librsvg2-bin poppler-utils qpdf xvfb xauth xclip desktop-file-utils appstream
          clang-14 libclang-rt-14-dev pkg-config emscripten jq imagemagick dpkg-dev
          chromium nodejs zlib1g-dev)
# The browser tests install their Node packages with npm; a Node.js that brings its
# own npm conflicts with Debian's.
command -v npm > /dev/null || packages+=(npm)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
