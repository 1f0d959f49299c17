#!/bin/sh
# Liest einen DS18B20 ueber den 1-Wire-Treiber des Linux-Kernels (w1-gpio,
# w1-therm; auf dem Raspberry Pi "dtoverlay=w1-gpio" in config.txt) alle
# 5 Sekunden und haengt jede gueltige Messung an die Temperaturdatei an, bis
# Treberon endet oder das Programm beendet wird. Eine Messung gilt, wenn
#  - die Datei vollstaendig ist (zwei Zeilen, jede mit Zeilenende),
#  - der Treiber die Pruefsumme mit "YES" bestaetigt,
#  - der Speicher des Sensors nicht nur aus Nullen besteht: eine gegen Masse
#    kurzgeschlossene Datenleitung liest neun Nullbytes, deren Pruefsumme 0
#    ist, also "crc=00 YES" und "t=0", und ein echter DS18B20 hat dort nie
#    nur Nullen (sein Konfigurationsbyte hat immer die Bits 0 bis 4 gesetzt),
#  - der Wert im Messbereich des DS18B20 liegt, -55 bis +125 Grad; so auch
#    nicht -127 (Fehlerwert mancher Treiber).
# Die 85 Grad nach dem Einschalten gehen durch: Treberon erkennt sie selbst.
# Eine ungueltige Messung haengt nichts an; Treberon sieht dann keine neuen
# Werte mehr und schaltet die Heizung nach einer Minute ab.
# Treberon gibt den auf der Seite "Basisparameter" gewaehlten Sensor, den
# Takt und die Korrektur in TREBERON_W1_SENSOR, TREBERON_SENSOR_INTERVAL und
# TREBERON_SENSOR_OFFSET mit, die Temperaturdatei in
# TREBERON_TEMPERATURE_FILE; die Meldungen landen in log/Sensor.log.

# Der Sensor, etwa 28-0316a2795dff; leer: der erste gefundene.
SENSOR=""
# Sekunden zwischen zwei Messungen, und Grad, die zu jedem Wert addiert
# werden (-5 bis 5, etwa -0.3).
INTERVAL=5
OFFSET=0

say() { printf '%s Externe_Sensorsoftware: %s\n' "$(date '+%d.%m.%y %H:%M:%S')" "$*" >&2; }
number() { LC_ALL=C awk -v x="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(x ~ /^-?[0-9]+(\.[0-9]+)?$/ && x + 0 >= lo && x + 0 <= hi) }'; }

[ -n "$TREBERON_W1_SENSOR" ] && SENSOR="$TREBERON_W1_SENSOR"
[ -n "$TREBERON_SENSOR_INTERVAL" ] && INTERVAL="$TREBERON_SENSOR_INTERVAL"
[ -n "$TREBERON_SENSOR_OFFSET" ] && OFFSET="$TREBERON_SENSOR_OFFSET"
W1_DEVICES="${TREBERON_W1_DEVICES:-/sys/bus/w1/devices}"
TEMPERATURE_FILE="${TREBERON_TEMPERATURE_FILE:-../Temperatur/log.txt}"
# Ein anderer Name als 28-... waere kein DS18B20 oder ein Pfad anderswohin.
case "$SENSOR" in
  '') ;;
  28-*[!0-9A-Za-z]* | 28-) say "ungueltiger Sensorname '$SENSOR'"; exit 2 ;;
  28-*) ;;
  *) say "ungueltiger Sensorname '$SENSOR'"; exit 2 ;;
esac
# Ein ungueltiger Takt liesse die Schleife ohne Pause laufen.
number "$INTERVAL" 0.01 3600 || { say "ungueltiger Takt '$INTERVAL', es gelten 5 Sekunden"; INTERVAL=5; }
number "$OFFSET" -5 5 || { say "ungueltige Korrektur '$OFFSET', es gilt 0"; OFFSET=0; }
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
  if [ -z "$slave" ]; then
    say "kein DS18B20 unter $W1_DEVICES (w1-gpio geladen? 4,7 kOhm Pull-up?)"
    return 1
  fi
  if [ ! -r "$slave" ]; then
    say "DS18B20 $SENSOR nicht gefunden unter $W1_DEVICES"
    return 1
  fi
  # Einmal lesen: jedes Lesen von w1_slave ist eine neue Messung. Der Punkt
  # hinter dem Inhalt haelt das letzte Zeilenende fest, das $(...) sonst
  # abschneidet; ohne Zeilenende ist die Datei abgeschnitten.
  content=$(cat -- "$slave" 2>/dev/null && echo .) || {
    say "$slave ist nicht lesbar"
    return 1
  }
  case "$content" in
    *"
.") content=${content%.} ;;
    *) say "abgeschnitten in $slave, nichts angehaengt"; return 1 ;;
  esac
  # Zeile 1: neun Bytes, ":", "crc=..", "YES"; Zeile 2: neun Bytes und "t="
  # mit Tausendstel Grad. Ausgabe: der Wert mit der Korrektur, oder der
  # Grund der Ablehnung; die Grenzen gelten fuer den Wert des Sensors.
  value=$(printf '%s' "$content" | LC_ALL=C awk -v offset="$OFFSET" '
    function refuse(why) { printf "%s", why; bad = 1; exit 1 }
    function bytes(   i, zero) {
      zero = 1
      for (i = 1; i <= 9; i++) {
        if ($i !~ /^[0-9a-fA-F][0-9a-fA-F]$/) refuse("kein Sensorspeicher")
        if ($i != "00") zero = 0
      }
      return zero
    }
    NR == 1 {
      if (NF != 12 || $10 != ":" || $11 !~ /^crc=[0-9a-fA-F][0-9a-fA-F]$/) refuse("keine Pruefsummenzeile")
      if ($12 != "YES") refuse("Pruefsumme falsch")
      if (bytes()) refuse("nur Nullen gelesen (Datenleitung kurzgeschlossen?)")
    }
    NR == 2 {
      if (NF != 10 || $10 !~ /^t=-?[0-9]+$/) refuse("kein Messwert")
      bytes()
      t = substr($10, 3) + 0
      if (t < -55000 || t > 125000) refuse("Wert " t / 1000 " ausserhalb -55 bis 125 Grad")
      value = sprintf("%.2f", t / 1000 + offset)
    }
    END {
      if (bad) exit 1
      if (NR < 2) refuse("kein Messwert")
      printf "%s", value
    }') || {
    say "$value in $slave, nichts angehaengt"
    return 1
  }
  printf '%s;0;%s\r\n' "$(date '+%d.%m.%y %H:%M:%S')" "$value" >>"$TEMPERATURE_FILE"
}

while :; do
  read_once
  sleep "$INTERVAL"
done
