#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Treberon
# needs. Does nothing when all of them are present already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-serialport-dev qt6-multimedia-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
  qtkeychain-qt6-dev libqcustomplot-dev libqcustomplot2.1-qt6
  libftdi1-dev libhidapi-dev libcurl4-openssl-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev poppler-utils dbus-daemon
  clang libclang-rt-dev
  xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-liberation
  qt6-qpa-plugins libqt6svg6
  digitemp
  libmosquitto-dev mosquitto mosquitto-clients
  qt6-websockets-dev chromium openssl
  dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
