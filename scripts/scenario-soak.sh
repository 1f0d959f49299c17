#!/usr/bin/env bash
# A longer run of the random brews than CI's: SEEDS seeds (default 2000)
# from FIRST (default 1000), spread over the cores. A failure prints its
# seed and the steps that led to it; keep such a case as a plain test.
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS="${1:-2000}"
FIRST="${2:-1000}"
bash scripts/build.sh release
TREBERON_SCENARIO_SEEDS="$SEEDS" TREBERON_SCENARIO_FIRST_SEED="$FIRST" \
  ctest --preset release -R 'RandomBrews' --timeout 0
