#!/usr/bin/env bash
# Renders the main window (idle and during a simulated brew), every settings
# page, the log viewer with the example log and the three forms of the
# message window into docs/screenshots/, on a private Xvfb display of
# 1600×1200 with the fonts that install-deps.sh installs.
# Needs a release build (scripts/build.sh or cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
renderer=$build/tests/gui/treberon-screenshots
[ -x "$renderer" ] || { echo "build first: $renderer is missing" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: scripts/install-deps.sh" >&2; exit 2; }

n=$(( 200 + RANDOM % 600 )); while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
Xvfb :$n -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done

mkdir -p docs/screenshots
DISPLAY=:$n QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 "$renderer" "$build/ProgramDir" docs/screenshots
