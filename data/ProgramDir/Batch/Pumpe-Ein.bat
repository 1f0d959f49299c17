#!/bin/sh
# Schaltet die Pumpe ein: Treberon startet diese Datei, wenn die Seite
# "Batch-Datei" der Einstellungen die Batchdatei-Relais-Steuerung verwendet,
# jede Sekunde einmal je Last. Tragen Sie hier den Befehl ein, der Ihr Relais
# schaltet (etwa curl, usbrelay oder gpioset). Bis dahin wird in
# Batch/Relais-Protokoll.txt nur notiert, wann die Last umgeschaltet wurde.
dir="$(dirname "$0")"
[ "$(cat "$dir/Pumpe.zustand" 2>/dev/null)" = ein ] && exit 0
echo ein >"$dir/Pumpe.zustand"
printf '%s Pumpe ein\n' "$(date '+%d.%m.%Y %H:%M:%S')" >>"$dir/Relais-Protokoll.txt"
