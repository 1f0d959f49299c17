#!/bin/sh
# Misst einen 1-Wire-Sensor einmal mit digitemp und haengt eine Zeile an die
# Temperaturdatei an. Treberon startet diese Datei im Modus "DIGITEMP" im
# eingestellten Takt.
#   Aufruf: digitemp_one.bat <COM-Nummer> <Sensornummer ab 0>
# COMn ist das erste vorhandene von /dev/ttyUSB(n-1), /dev/ttyACM(n-1),
# /dev/ttyS(n-1), sonst /dev/ttyUSB(n-1).
# Ohne gueltigen Messwert wird nichts angehaengt und der Rueckgabewert ist
# nicht 0. Treberon gibt die Temperaturdatei in TREBERON_TEMPERATURE_FILE
# mit; die Meldungen (auch die von digitemp) landen in log/Sensor.log.

# Das Messprogramm (Paket digitemp): fuer Adapter mit DS2480B (DS9097U).
DIGITEMP="${DIGITEMP:-digitemp_DS9097U}"
TEMPERATURE_FILE="${TREBERON_TEMPERATURE_FILE:-../Temperatur/log.txt}"
DEVICE_FOLDER="${TREBERON_DEVICE_FOLDER:-/dev}"

say() { printf '%s digitemp_one: %s\n' "$(date '+%d.%m.%y %H:%M:%S')" "$*" >&2; }

port="$1"
sensor="$2"
case "$port" in '' | *[!0-9]* | 0) say "COM-Nummer fehlt oder ist ungueltig: '$port'"; exit 2 ;; esac
case "$sensor" in '' | *[!0-9]*) say "Sensornummer fehlt oder ist ungueltig: '$sensor'"; exit 2 ;; esac

n=$((port - 1))
device="$DEVICE_FOLDER/ttyUSB$n"
for candidate in "$DEVICE_FOLDER/ttyUSB$n" "$DEVICE_FOLDER/ttyACM$n" "$DEVICE_FOLDER/ttyS$n"; do
  if [ -e "$candidate" ]; then
    device="$candidate"
    break
  fi
done

if ! command -v "$DIGITEMP" >/dev/null 2>&1; then
  say "$DIGITEMP ist nicht installiert (Paket digitemp)"
  exit 127
fi

# digitemp merkt sich die Sensoren eines Busses in einer Datei; sie wird beim
# ersten Mal (oder nach dem Loeschen) durch Absuchen des Busses angelegt.
# digitemp schreibt seine Fehler ("Error 8: Open COM Failed") in die Ausgabe:
# sie kommen mit in die Meldung.
config="./digitemp-COM$port.conf"
oneline() { printf '%s' "$1" | tr -s '\r\n\t' '   ' | cut -c 1-300; }
if [ ! -s "$config" ]; then
  if ! out=$("$DIGITEMP" -q -i -s "$device" -c "$config" 2>&1); then
    rm -f -- "$config"
    say "kein Bus an $device: $(oneline "$out")"
    exit 1
  fi
fi
if ! value=$("$DIGITEMP" -q -s "$device" -c "$config" -t "$sensor" -o "%.2C"); then
  say "Sensor $sensor an $device antwortet nicht: $(oneline "$value")"
  exit 1
fi
value=$(printf '%s\n' "$value" | tail -n 1 | tr -d '\r\t ')
# Gilt nur eine Zahl mit Punkt im Messbereich der 1-Wire-Temperatursensoren
# (DS18B20, DS18S20, DS1822: -55 bis +125 Grad); alles andere ist ein
# Lesefehler, kein Messwert. Die 85 Grad nach dem Einschalten gehen durch:
# Treberon erkennt sie selbst.
LC_ALL=C awk -v t="$value" 'BEGIN { if (t !~ /^-?[0-9]+(\.[0-9]+)?$/) exit 1
                                    exit (t + 0 >= -55 && t + 0 <= 125) ? 0 : 2 }'
case $? in
  0) ;;
  2) say "Wert $value von Sensor $sensor ausserhalb -55 bis 125 Grad"; exit 1 ;;
  *) say "kein Messwert von Sensor $sensor: '$value'"; exit 1 ;;
esac
printf '%s;%s;%s\r\n' "$(date '+%d.%m.%y %H:%M:%S')" "$sensor" "$value" >>"$TEMPERATURE_FILE"
