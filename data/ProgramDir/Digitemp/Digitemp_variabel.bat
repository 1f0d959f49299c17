#!/bin/sh
# Liest einen 1-Wire-Sensor alle 5 Sekunden mit digitemp_one.bat und haengt
# jede Messung an die Temperaturdatei an, bis Treberon endet oder das
# Programm beendet wird. Treberon gibt die Temperaturdatei in
# TREBERON_TEMPERATURE_FILE mit; die Meldungen landen in log/Sensor.log.
#   Aufruf: Digitemp_variabel.bat [COM-Nummer] [Sensornummer ab 0]
# Ohne Angaben gelten die Werte hier:
PORT=1
SENSOR=0

[ -n "$1" ] && PORT="$1"
[ -n "$2" ] && SENSOR="$2"
INTERVAL="${TREBERON_SENSOR_INTERVAL:-5}"
# Ein ungueltiger Takt liesse die Schleife ohne Pause laufen.
LC_ALL=C awk -v x="$INTERVAL" 'BEGIN { exit !(x ~ /^[0-9]+(\.[0-9]+)?$/ && x + 0 > 0 && x + 0 <= 3600) }' || {
  printf '%s %s: ungueltiger Takt %s, es gelten 5 Sekunden\n' "$(date '+%d.%m.%y %H:%M:%S')" "$(basename "$0")" "'$INTERVAL'" >&2
  INTERVAL=5
}
cd "$(dirname "$0")" || exit 1
while :; do
  sh ./digitemp_one.bat "$PORT" "$SENSOR"
  sleep "$INTERVAL"
done
