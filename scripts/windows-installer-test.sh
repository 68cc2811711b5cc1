#!/usr/bin/env bash
# CI stage: the Windows installer under Wine, as a shop's IT uses it
# (scripts/windows-installer.sh builds it). With the host's fonts hidden
# from Wine, so only what the installer brings reaches the screen, and the
# whole run in the shop's system locale, es-EC (every process checked):
#  - silent install with the settings' options; the files, the keys in the
#    64-bit view, the start at logon, the Start menu entry, the program's
#    resource section and its fonts (test_fuentesprograma beside it);
#  - a logon (wineboot runs the Run key): the launcher starts the installed
#    station against the demo shop, which passes the table of expected
#    screens for es-EC (scripts/lib/windows-tabla.sh), and starts it again
#    after Salir and after it is killed;
#  - silent uninstall with the station running: station, program, entry and
#    start gone, settings and the shop's files kept; then over an old
#    station's 32-bit keys, an install that leaves them be and an uninstall
#    /BORRARAJUSTES that takes them.
# Screens that fail are kept in build/windows/instalador/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows/instalador
source scripts/lib/windows-wine.sh
source scripts/lib/windows-tabla.sh
instalar_paquetes xdotool x11-apps netpbm
instalador=$(ls "$root"/build/windows/build/instalador/veltoep-*-win64.exe)
casos=build/windows-tests/casos_windows.exe
[[ -f $casos ]] || { cmake -S tests/windows -B build/windows-tests -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
    cmake --build build/windows-tests >/dev/null; }
cmake --build build/windows/build --target test_fuentesprograma test_vozsapi veltoep-render \
    veltoep-comparar >/dev/null
rm -rf "$out"
mkdir -p "$out"

scratch=$(mktemp -d)
trap 'terminar_wine; rm -rf "$scratch"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$scratch/fonts.conf"
# Before the prefix is made: Wine keeps the fonts it has once seen.
export FONTCONFIG_FILE=$scratch/fonts.conf
iniciar_wine "$scratch" 1280x1024x24
# The shop's regional settings, the table's locale, for the whole run: the
# install, the logon and the render of the expected screens.
localidad=es_EC
localidad_wine "$localidad"
c=$WINEPREFIX/drive_c
programa="$c/Program Files/VeltoEP"
clave='HKLM\SOFTWARE\Dorvek\Velto\EP'
arranque='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
falla() { echo "installer: $*" >&2; exit 1; }
valor() { wine reg query "$1" /v "$2" "${@:3}" 2>/dev/null | sed -n "s/^ *$2 *REG_[A-Z_]* *//p" | tr -d '\r'; }
hay() { wine reg query "$@" >/dev/null 2>&1; }

echo "== silent install"
# From a batch file, as IT runs it: the options reach the installer as typed.
printf '"%s" /S /TIENDA="Tienda de Prueba" /SERVIDOR=sql-prueba\r\n' \
    "$(winepath -w "$instalador")" >"$scratch/instalar.bat"
wine cmd /c "$(winepath -w "$scratch/instalar.bat")" >/dev/null
for f in veltoep.exe veltoep-lanzador.exe Uninstall.exe Mensaje.txt platforms/qwindows.dll \
    sqldrivers/qsqlite.dll sqldrivers/qsqlodbc.dll fuentes/routed-gothic-wide.ttf \
    fuentes/LiberationSans-Regular.ttf; do
    [[ -f "$programa/$f" ]] || falla "$f not installed"
done
[[ ! -e "$programa/TiendaDemo.db" ]] || falla "the demo shop was installed"
[[ $(valor "$clave" Name /reg:64) == "Tienda de Prueba" ]] || falla "Name not in the 64-bit view"
[[ $(valor "$clave\\Settings" Source /reg:64) == sql-prueba ]] || falla "Source not set"
[[ $(valor "$clave\\Settings" Driver /reg:64) == "SQL Server" ]] || falla "Driver not set"
! hay "$clave" /reg:32 || falla "settings written into the 32-bit view"
[[ $(valor "$arranque" VeltoEP /reg:64) == "\"C:\\Program Files\\VeltoEP\\veltoep-lanzador.exe\"" ]] ||
    falla "no start at logon"
entrada=$(find "$c/ProgramData/Microsoft/Windows/Start Menu/Programs" -iname 'VeltoEP.lnk' | head -1)
[[ -n $entrada ]] || falla "no Start menu entry"
echo "installed: files, keys (64-bit view), Run value, $(basename "$entrada")"
wine "$casos" recursos 'C:\Program Files\VeltoEP\veltoep.exe'
# The fonts: none of the host's (the case checks they are missing), the
# program's folder's ones found.
cp build/windows/build/tests/app/fuentesprograma/test_fuentesprograma.exe "$programa/"
cp /var/cache/veltoep-win/prefix/bin/Qt6Test.dll "$programa/"
VELTO_SIN_FUENTES_DEL_SISTEMA=1 wine "C:\\Program Files\\VeltoEP\\test_fuentesprograma.exe" ||
    falla "the fonts did not come from the program's folder"
rm "$programa/test_fuentesprograma.exe"

echo "== the voice"
cp build/windows/build/test_vozsapi.exe "$programa/"
wine "C:\\Program Files\\VeltoEP\\test_vozsapi.exe" || falla "no SAPI voice"
rm "$programa/test_vozsapi.exe" "$programa/Qt6Test.dll"

echo "== logon"
# The demo shop, set up as IT would: its database and message in the
# program's folder, its keys imported.
cp build/windows/veltoep/TiendaDemo.db build/windows/veltoep/Mensaje.txt "$programa/"
for hive in build/windows/veltoep/registro/*.reg; do
    wine reg import "$(winepath -w "$hive")" >/dev/null 2>&1
done
# nueva_estacion [PID]: waits for a station process other than PID (one
# that ended) and its window: $estacion and $ventana, then for its first
# paint (keys typed before it are lost under Wine). Window ids come back,
# so the process tells an old station from a new one.
nueva_estacion() {
    estacion= ventana=
    for _ in $(seq 240); do
        estacion=$(procesos_wine 'VeltoEP.veltoep\.exe' | grep -vx "${1:-none}" | head -1 || true)
        [[ -n $estacion ]] &&
            ventana=$(xdotool search --onlyvisible --name '^Productos$' 2>/dev/null | head -1 || true)
        [[ -n $ventana ]] && { sleep 2; return 0; }
        sleep 0.5
    done
    return 1
}
# Each row's expected screen drawn first, by the render program beside a
# copy of the installed files.
preparar_juez "$programa" build/windows/build
dibujar_tabla "$localidad"
comprobar_localidad_wine || falla "a process is not in $localidad while the table is drawn"
wineserver -k
(umask 077 && wineserver -p)
wine wineboot >/dev/null 2>&1
nueva_estacion || falla "no station after the logon"
[[ -n $(procesos_wine 'veltoep-lanzador\.exe') ]] || falla "the launcher is not running"
echo "logon: the launcher started the station (window $ventana)"

echo "== the demo table on the installed station"
# Each code typed into the station the logon started, and its screen judged
# against its row's render: every box, the price's text.
juzgar_tabla "$localidad"
comprobar_localidad_wine || falla "a process of the session is not in $localidad"
((fallos == 0)) || falla "$fallos of $filas screens differ from the table"
echo "demo table $localidad: all $filas screens of the installed station match"

echo "== restart"
bitacora=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/veltoep/veltoep.log
# reinicio HOW STATUS COMMAND...: the command ends the station; the
# launcher must start a new one, and write one more line in the log saying
# it ended with STATUS (a pattern) and starts again.
reinicio() {
    local anterior=$estacion antes linea
    antes=$(grep -c 'se inicia otra vez' "$bitacora" || true)
    "${@:3}"
    nueva_estacion "$anterior" || falla "no station again after $1"
    linea=$(tail -1 "$bitacora" | tr -d '\r')
    [[ $(grep -c 'se inicia otra vez' "$bitacora") == $((antes + 1)) &&
        $linea =~ "VeltoEP terminó con el estado "$2"; se inicia otra vez en 5 s."$ ]] ||
        falla "after $1, the log's last line is: $linea"
    echo "restart after $1: process $estacion after $anterior; the log: ${linea#* * }"
}
# Salir pressed (its middle, in the window's frame), then the pointer back
# over the boxes, where the keys go.
reinicio Salir 0 xdotool mousemove --window "$ventana" 694 575 click 1 mousemove 640 512
matar() { wine taskkill /im veltoep.exe /f >/dev/null 2>&1; }
reinicio "the station killed" "[0-9]+" matar
# The station started again takes a scan as the first one did.
escanear "$localidad" "$(codigos_tabla "$localidad" | head -1)"
((fallos == 0)) || falla "the station started again shows a wrong screen"

# desinstalar [OPTIONS]: the uninstaller (it runs from a copy of itself),
# until the program is gone. Its output is shown only if it fails: with no
# font at all (the host's hidden, Wine's own not installed) Wine's console
# host crashes ("division by zero") under the taskkill it runs, which still
# ends the station.
desinstalar() {
    wine "C:\\Program Files\\VeltoEP\\Uninstall.exe" /S "$@" >"$scratch/desinstalar.txt" 2>&1
    for _ in $(seq 120); do [[ -f "$programa/veltoep.exe" ]] || return 0; sleep 0.5; done
    cat "$scratch/desinstalar.txt"
    falla "the uninstaller left the program"
}

echo "== uninstall"
# As IT would, with the station and its launcher running: both end, and
# none is left to start the station again.
desinstalar
[[ -z $(procesos_wine 'veltoep-lanzador\.exe|VeltoEP.veltoep\.exe') ]] || falla "a station or launcher is left"
! hay "$arranque" /v VeltoEP /reg:64 || falla "the start at logon is left"
[[ -z $(find "$c/ProgramData/Microsoft/Windows/Start Menu/Programs" -iname 'VeltoEP*.lnk') ]] ||
    falla "the Start menu entry is left"
[[ $(valor "$clave\\Settings" Source /reg:64) == sql-prueba ]] || falla "the settings went"
[[ -f "$programa/Mensaje.txt" && -f "$programa/TiendaDemo.db" ]] || falla "the shop's message or database went"
echo "uninstalled: program, station, entry and start gone; settings, message, database kept"

echo "== over an old station's keys"
wine reg delete "$clave" /reg:64 /f >/dev/null 2>&1
wine reg add "$clave\\Settings" /v Source /d sql-antigua /reg:32 /f >/dev/null 2>&1
wine "$(winepath -w "$instalador")" /S /SERVIDOR=otra
! hay "$clave" /reg:64 || falla "the install wrote settings beside the old station's"
[[ $(valor "$clave\\Settings" Source /reg:32) == sql-antigua ]] || falla "the old keys changed"
desinstalar /BORRARAJUSTES
! hay "$clave" /reg:32 && ! hay "$clave" /reg:64 || falla "/BORRARAJUSTES left settings"
[[ ! -e "$programa/Mensaje.txt" ]] || falla "/BORRARAJUSTES left the message"
echo "old station: its 32-bit keys kept by the install, taken by /BORRARAJUSTES"
echo "windows-installer-test: passed"
