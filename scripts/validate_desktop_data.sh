#!/usr/bin/env bash
# Checks the desktop entry and the AppStream metadata with the distribution's validators.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop-file-validate data/org.kalido.Kalido.desktop
appstreamcli validate --no-net --explain data/org.kalido.Kalido.metainfo.xml
