#!/usr/bin/env bash
# Renders the windows as the program shows them from its start (main
# window idle, manual, brewing with its live chart; every settings page; the
# log viewer with the example log; KBH Rezept Import; Hilfe; the three
# dialogs; the three forms of the message window; fuehlwerk) into
# docs/screenshots/, on a private Xvfb display of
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
bridge=$build/tests/bridge/fuehlwerk-screenshot
if [ -x "$bridge" ]; then
  DISPLAY=:$n QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 "$bridge" docs/screenshots/fuehlwerk.png
fi
