#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
export QT_QPA_PLATFORM=offscreen
ctest --preset release
# A short run of every fuzz target (skipped without clang); scripts/fuzz.sh
# with more seconds is the long run.
bash scripts/fuzz.sh "${TREBERON_FUZZ_SECONDS:-5}"
