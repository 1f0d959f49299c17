#!/bin/sh
# Liest einen DS18B20 ueber den 1-Wire-Treiber des Linux-Kernels (w1-gpio,
# w1-therm; auf dem Raspberry Pi "dtoverlay=w1-gpio" in config.txt) alle
# 5 Sekunden und haengt jede gueltige Messung an die Temperaturdatei an, bis
# Treberon endet oder das Programm beendet wird. Eine Messung gilt, wenn der
# Sensor die Pruefsumme mit "YES" bestaetigt.

# Der Sensor, etwa 28-0316a2795dff; leer: der erste gefundene.
SENSOR=""

W1_DEVICES="${TREBERON_W1_DEVICES:-/sys/bus/w1/devices}"
TEMPERATURE_FILE="${TREBERON_TEMPERATURE_FILE:-../Temperatur/log.txt}"
INTERVAL="${TREBERON_SENSOR_INTERVAL:-5}"
cd "$(dirname "$0")" || exit 1

read_once() {
  if [ -n "$SENSOR" ]; then
    slave="$W1_DEVICES/$SENSOR/w1_slave"
  else
    slave=""
    for candidate in "$W1_DEVICES"/28-*/w1_slave; do
      if [ -r "$candidate" ]; then
        slave="$candidate"
        break
      fi
    done
  fi
  if [ -z "$slave" ] || [ ! -r "$slave" ]; then
    echo "Externe_Sensorsoftware: kein DS18B20 unter $W1_DEVICES" >&2
    return 1
  fi
  # Zeile 1 endet mit "crc=.. YES", Zeile 2 mit "t=" und Tausendstel Grad.
  value=$(LC_ALL=C awk 'NR == 1 && $NF != "YES" { exit 1 }
                        NR == 2 { i = index($0, "t="); if (i == 0) exit 1
                                  t = substr($0, i + 2); if (t !~ /^-?[0-9]+$/) exit 1
                                  printf "%.2f", t / 1000; found = 1 }
                        END { if (!found) exit 1 }' "$slave") || {
    echo "Externe_Sensorsoftware: ungueltige Messung in $slave" >&2
    return 1
  }
  printf '%s;0;%s\r\n' "$(date '+%d.%m.%y %H:%M:%S')" "$value" >>"$TEMPERATURE_FILE"
}

while :; do
  read_once
  sleep "$INTERVAL"
done
