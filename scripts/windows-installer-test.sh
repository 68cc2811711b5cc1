#!/usr/bin/env bash
# CI stage: the Windows installer under Wine, as a shop's IT uses it
# (scripts/windows-installer.sh builds it). With the host's fonts hidden
# from Wine, so only what the installer brings reaches the screen:
#  - silent install with the settings' options; the files, the keys in the
#    64-bit view, the start at logon, the Start menu entry, the program's
#    resource section and its fonts (test_fuentesprograma beside it);
#  - a logon (wineboot runs the Run key): the launcher starts the installed
#    station against the demo shop, and starts it again after it ends;
#  - silent uninstall: program, entry and start gone, settings and message
#    kept; then over an old station's 32-bit keys, an install that leaves
#    them be and an uninstall /BORRARAJUSTES that takes them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/lib/windows-wine.sh
instalar_paquetes xdotool x11-apps netpbm
instalador=$(ls "$root"/build/windows/build/instalador/veltoep-*-win64.exe)
casos=build/windows-tests/casos_windows.exe
[[ -f $casos ]] || { cmake -S tests/windows -B build/windows-tests -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
    cmake --build build/windows-tests >/dev/null; }
cmake --build build/windows/build --target test_fuentesprograma test_vozsapi veltoep-render >/dev/null
[[ -f build/build.ninja ]] || scripts/build.sh
cmake --build build --target veltoep-comparar >/dev/null

scratch=$(mktemp -d)
trap 'terminar_wine; rm -rf "$scratch"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$scratch/fonts.conf"
# Before the prefix is made: Wine keeps the fonts it has once seen.
export FONTCONFIG_FILE=$scratch/fonts.conf
iniciar_wine "$scratch" 1280x1024x24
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
# that ended) and its window: $estacion and $ventana. Window ids come back,
# so the process tells an old station from a new one.
nueva_estacion() {
    estacion= ventana=
    for _ in $(seq 240); do
        estacion=$(pgrep -f 'VeltoEP.veltoep\.exe' | grep -vx "${1:-none}" | head -1 || true)
        [[ -n $estacion ]] &&
            ventana=$(xdotool search --onlyvisible --name '^Productos$' 2>/dev/null | head -1 || true)
        [[ -n $ventana ]] && return 0
        sleep 0.5
    done
    return 1
}
# The logon's session in the table's locale; each row's expected screen
# drawn first by the render program beside the installed files.
localidad=es_EC
export LANG=$localidad.UTF-8 LC_ALL=$localidad.UTF-8
tabla=$root/tests/pantallas/pantallas_demo.tsv
comparar=$root/build/tests/gui/screen/veltoep-comparar
mkdir -p "$scratch/render" build/windows/instalador
cp build/windows/build/veltoep-render.exe "$programa/"
(cd "$programa" && wine ./veltoep-render.exe --tabla "$(winepath -w "$tabla")" \
    --localidad "$localidad" "$(winepath -w "$scratch/render")") >"$scratch/render.txt" 2>&1 ||
    { cat "$scratch/render.txt"; falla "the render program failed"; }
rm "$programa/veltoep-render.exe"
wineserver -k
(umask 077 && wineserver -p)
wine wineboot >/dev/null 2>&1
nueva_estacion || falla "no station after the logon"
pgrep -f 'veltoep-lanzador.exe' >/dev/null || falla "the launcher is not running"
echo "logon: the launcher started the station (window $ventana)"
# What the logon starts gets no keys from the X server under Wine, so the
# table runs on the launcher started again by hand, as from the Start menu.
wine taskkill /im veltoep-lanzador.exe /f >/dev/null 2>&1
wine taskkill /im veltoep.exe /f >/dev/null 2>&1
(cd "$programa" && exec wine ./veltoep-lanzador.exe) >"$scratch/lanzador.txt" 2>&1 &
nueva_estacion "$estacion" || falla "the launcher started no station"

echo "== the demo table on the installed station"
# Each code typed into the station the logon started, and the screen judged
# against its render (every box, the price's text).
sleep 2 # its first paint, before it takes keys
xdotool windowactivate --sync "$ventana" 2>/dev/null || xdotool windowfocus "$ventana"
captura() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1"; }
filas=0
fallos=0
anterior=
for codigo in $(awk -F'\t' -v l="$localidad" 'NR > 1 && $1 == l { print $2 }' "$tabla"); do
    nombre=${localidad}_$(tr -c 'A-Za-z0-9_\n-' _ <<<"$codigo")
    for paso in $( [[ -n $anterior ]] && cmp -s "$scratch/render/$anterior.png" \
        "$scratch/render/$nombre.png" && echo 0000000000000) "$codigo"; do
        paso_nombre=${localidad}_$(tr -c 'A-Za-z0-9_\n-' _ <<<"$paso")
        xdotool type --delay 5 "$paso"
        xdotool key Return
        filas=$((filas + 1))
        veredicto=
        for _ in $(seq 40); do
            captura "$scratch/pantalla.png"
            veredicto=$("$comparar" --tabla "$tabla" --localidad "$localidad" --escaneado "$paso" \
                "$scratch/pantalla.png" "$scratch/render/$paso_nombre.png" 2>&1) && veredicto= && break
            sleep 0.5
        done
        if [[ -n $veredicto ]]; then
            cp "$scratch/pantalla.png" "build/windows/instalador/$paso_nombre.png"
            echo "$localidad $paso: $veredicto" >&2
            fallos=$((fallos + 1))
        fi
    done
    anterior=$nombre
done
((filas > 0)) || falla "no rows for $localidad in $tabla"
((fallos == 0)) || falla "$fallos of $filas screens differ from the table"
echo "demo table: all $filas screens of the installed station match"

echo "== restart"
xdotool windowactivate --sync "$ventana" 2>/dev/null || xdotool windowfocus "$ventana"
xdotool key --window "$ventana" alt+F4
anterior=$estacion
nueva_estacion "$anterior" || falla "the launcher did not start the station again"
grep -q 'VeltoEP terminó con el estado 0; se inicia otra vez en 5 s.' \
    "$c/users/$USER/AppData/Local/veltoep/veltoep.log" || falla "no restart in the log"
echo "restart: the station came back (process $estacion after $anterior), the log says so"
wine taskkill /im veltoep-lanzador.exe /f >/dev/null 2>&1
wine taskkill /im veltoep.exe /f >/dev/null 2>&1 || true

# desinstalar [OPTIONS]: the uninstaller (it runs from a copy of itself),
# until the program is gone.
desinstalar() {
    wine "C:\\Program Files\\VeltoEP\\Uninstall.exe" /S "$@"
    for _ in $(seq 120); do [[ -f "$programa/veltoep.exe" ]] || return 0; sleep 0.5; done
    falla "the uninstaller left the program"
}

echo "== uninstall"
rm "$programa/TiendaDemo.db"
desinstalar
! hay "$arranque" /v VeltoEP /reg:64 || falla "the start at logon is left"
[[ -z $(find "$c/ProgramData/Microsoft/Windows/Start Menu/Programs" -iname 'VeltoEP*.lnk') ]] ||
    falla "the Start menu entry is left"
[[ $(valor "$clave\\Settings" Source /reg:64) == sql-prueba ]] || falla "the settings went"
[[ -f "$programa/Mensaje.txt" ]] || falla "the shop's message went"
echo "uninstalled: program, entry and start gone; settings and message kept"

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
