#!/usr/bin/env bash
# A brew without hardware: treberon-kettle stands in for an Arduino with a
# mash kettle on 127.0.0.1, and treberon runs on a program folder of its own
# that takes the Arduino as its sensor and relay board.
#
#   bash scripts/demo.sh          # over the LAN link (UDP on 127.0.0.1)
#   bash scripts/demo.sh --usb    # over the USB link (a pseudo-terminal)
#
# TREBERON_DEMO_DIR (default build/demo), TREBERON_DEMO_PORT_OUT and _IN
# (5000, 5001) and TREBERON_DEMO_KETTLE (treberon-kettle's --kettle) change
# the folder, the ports and the kettle; TREBERON_DEMO_PROGRAM_DIR names a
# built program folder and skips installing and building.
set -euo pipefail
cd "$(dirname "$0")/.."

link=lan
usb_flag=()
case "${1:-}" in
  "") ;;
  --usb) link=usb; usb_flag=(--usb) ;;
  *) echo "Aufruf: bash scripts/demo.sh [--usb]" >&2; exit 2 ;;
esac

program="${TREBERON_DEMO_PROGRAM_DIR:-}"
if [ -z "$program" ]; then
  bash scripts/install-deps.sh
  bash scripts/build.sh release
  program=build/release/ProgramDir
fi
demo="${TREBERON_DEMO_DIR:-build/demo}"
port_out="${TREBERON_DEMO_PORT_OUT:-5000}"
port_in="${TREBERON_DEMO_PORT_IN:-5001}"
kettle_log="$demo/kettle.log"

# A fresh copy each time: the brewer's own folder and settings stay as they are.
rm -rf "$demo"
mkdir -p "$demo"
cp -a "$program/." "$demo/"
# The copy is a folder of its own: not the lock of a treberon running on the folder it came from.
rm -f "$demo/Setup/settings.txt" "$demo/.treberon.lock"

"$demo/treberon-kettle" --port-out "$port_out" --port-in "$port_in" --start-temp 50 \
  --kettle "${TREBERON_DEMO_KETTLE:-litres=10,watts=3000}" "${usb_flag[@]}" >"$kettle_log" 2>&1 &
kettle=$!
treberon=""
stop() {
  # treberon first: it switches its loads off before the board goes.
  if [ -n "$treberon" ]; then kill -TERM "$treberon" 2>/dev/null || true; wait "$treberon" 2>/dev/null || true; fi
  kill -TERM "$kettle" 2>/dev/null || true
  wait "$kettle" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 0' INT TERM HUP

device=""
for _ in $(seq 50); do
  grep -q '^LAN: ' "$kettle_log" && { [ "$link" = lan ] || grep -q '^USB: ' "$kettle_log"; } && break
  kill -0 "$kettle" 2>/dev/null || { cat "$kettle_log" >&2; exit 1; }
  sleep 0.1
done
[ "$link" = usb ] && device="$(sed -n 's/^USB: //p' "$kettle_log")"

# The setup file is Windows-1252 with CR LF; only values without spaces change.
setvalue() {
  LC_ALL=C sed -i "s|^\\($1;\\).*\\r\$|\\1$2\\r|" "$demo/Setup/Setup.txt"
}
setvalue 'Steuerung .ber "Arduino"' 1
setvalue Temperaturmessung ARDUINO
setvalue Arduino-IP-Port-Nummer 127.0.0.1
setvalue Arduino-UDP-Port-OUT "$port_out"
setvalue Arduino-UDP-Port-IN "$port_in"
if [ "$link" = usb ]; then
  setvalue Arduino-Port-Typ USB
  setvalue Arduino-USB-Port-Nummer "$device"
fi

cat <<TEXT
Treberon mit einem virtuellen Arduino-Kessel (10 l, 3 kW, 50 °C) über $([ "$link" = usb ] && echo "USB ($device)" || echo "UDP auf 127.0.0.1").
Ein Rezept laden ("  Laden    ", z. B. Rezepte/Beispiel-Infusion.rzt), dann Start.
Der Kessel schreibt jede Sekunde seinen Zustand nach $kettle_log.
TEXT
"$demo/treberon" &
treberon=$!
wait "$treberon" || true
treberon=""
