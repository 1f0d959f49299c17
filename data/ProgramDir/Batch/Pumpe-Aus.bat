#!/bin/sh
# Schaltet die Pumpe aus: Treberon startet diese Datei, wenn die Seite
# "Batch-Datei" der Einstellungen die Batchdatei-Relais-Steuerung verwendet.
# Tragen Sie hier den Befehl ein, der Ihr Relais schaltet (etwa curl, usbrelay
# oder gpioset). Bis dahin wird nur notiert, was geschaltet wurde.
printf '%s Pumpe aus\n' "$(date '+%d.%m.%Y %H:%M:%S')" >>"$(dirname "$0")/../log/Batch-Relais.log"
