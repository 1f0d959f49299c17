#!/usr/bin/env bash
# Builds the Debian package build/package/treberon_<version>_<arch>.deb from
# the release build (with --no-build: from the release build as it is).
#   bash scripts/package.sh
#   sudo apt install ./build/package/treberon_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--no-build" ]; then
  bash scripts/install-deps.sh
  bash scripts/build.sh release
fi
mkdir -p build/package
rm -f build/package/treberon_*.deb
(cd build/release && cpack -G DEB --config CPackConfig.cmake >cpack.log 2>&1) || {
  tail -n 40 build/release/cpack.log >&2
  exit 1
}
ls build/package/treberon_*.deb
