#!/bin/sh
# Liest einen 1-Wire-Sensor alle 5 Sekunden mit digitemp_one.bat und haengt
# jede Messung an die Temperaturdatei an, bis Treberon endet oder das
# Programm beendet wird.

# COM-Nummer des Adapters und Sensornummer ab 0:
PORT=1
SENSOR=0

INTERVAL="${TREBERON_SENSOR_INTERVAL:-5}"
cd "$(dirname "$0")" || exit 1
while :; do
  sh ./digitemp_one.bat "$PORT" "$SENSOR"
  sleep "$INTERVAL"
done
