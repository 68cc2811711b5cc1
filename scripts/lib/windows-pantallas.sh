#!/usr/bin/env bash
# Judges the Windows station under Wine against the table of expected
# screens:   windows-pantallas.sh FOLDER BUILD OUT
# FOLDER is the laid-out program (scripts/lib/windows-package.sh), BUILD the
# Windows build holding veltoep-render.exe and veltoep-comparar.exe. For each
# system locale (en-US and es-EC: the whole prefix booted again in it, and
# every process of it checked to run in it), the render program draws
# every row's expected screen under Wine; the station starts against the demo
# shop's SQLite file, each code is typed through the X server, and the screen
# is judged against its render by veltoep-comparar, also under Wine (every
# box, the price box against its text drawn there): Wine's glyphs are not
# Linux's, so both come from the same Qt and fonts as the station's.
# Then one found and one unknown code against the TDS test server, through
# Wine's odbc32, the host's unixODBC and FreeTDS. Screens that fail are kept
# in OUT. Fails on any screen that does not match, a process of the prefix
# in another locale, a station that ends before its window, or a status
# other than 0 on Alt+F4.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
carpeta=$(cd "$1" && pwd)
herramientas=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
servidor_tds=$root/tools/servidor_tds/servidor_tds.py
direccion=127.16.0.16 # a loopback address of its own: the Browser takes UDP 1434
locales=(${VELTO_WINDOWS_LOCALES:-en_US es_EC})
scratch=$(mktemp -d)
estacion=
tds=
cleanup() {
    [[ -z $estacion ]] || kill "$estacion" 2>/dev/null || true
    [[ -z $tds ]] || kill "$tds" 2>/dev/null || true
    terminar_wine
    rm -rf "$scratch"
}
trap cleanup EXIT
source "$root/scripts/lib/windows-wine.sh"
source "$root/scripts/lib/windows-tabla.sh"
iniciar_wine "$scratch" 1280x1024x24
for hive in "$carpeta"/registro/*.reg; do
    wine reg import "$(winepath -w "$hive")" >/dev/null 2>&1
done
# The station runs from a copy of the folder, the judge from another.
pruebas=$scratch/carpeta
cp -r "$carpeta" "$pruebas"
preparar_juez "$carpeta" "$herramientas"

# arrancar NAME: starts the station and waits for its window ($ventana).
arrancar() {
    local nombre=$1
    ventana=
    (cd "$pruebas" && exec wine ./veltoep.exe) >"$scratch/$nombre.txt" 2>&1 &
    estacion=$!
    for _ in $(seq 240); do
        ventana=$(xdotool search --onlyvisible --name '^Productos$' 2>/dev/null | head -1 || true)
        [[ -n $ventana ]] && break
        if ! kill -0 "$estacion" 2>/dev/null; then
            cat "$scratch/$nombre.txt"
            echo "$nombre: the station ended before its window came up" >&2
            return 1
        fi
        sleep 0.25
    done
    [[ -n $ventana ]] || { echo "$nombre: no window of the station" >&2; return 1; }
    # Keys go where the pointer is (no window manager): the screen's middle,
    # inside the window, between its boxes. Keys typed before the window's
    # first paint are lost under Wine.
    sleep 2
}

# cerrar NAME: Alt+F4, and the station's status must be 0.
cerrar() {
    local estado=0
    xdotool key --window "$ventana" alt+F4 2>/dev/null
    wait "$estacion" || estado=$?
    estacion=
    ((estado == 0)) || { echo "$1: the station ended with status $estado" >&2; return 1; }
}

for localidad in "${locales[@]}"; do
    localidad_wine "$localidad"
    dibujar_tabla "$localidad"
    arrancar "sqlite-$localidad"
    juzgar_tabla "$localidad"
    comprobar_localidad_wine
    cerrar "sqlite-$localidad"
    echo "sqlite $localidad: $(codigos_tabla "$localidad" | wc -l) codes judged"
done

if [[ -f $servidor_tds ]]; then
    localidad=${locales[-1]}
    python3 "$servidor_tds" --direccion "$direccion" --base-datos "$carpeta/TiendaDemo.db" \
        --duracion 300 --registro "$scratch/tds.jsonl" >"$scratch/tds.txt" 2>&1 &
    tds=$!
    for _ in $(seq 100); do grep -q '^listo' "$scratch/tds.txt" && break; sleep 0.1; done
    clave='HKLM\SOFTWARE\Dorvek\Velto\EP\Settings'
    wine reg add "$clave" /v Provider /t REG_SZ /d SQLOLEDB.1 /f >/dev/null
    wine reg add "$clave" /v Source /t REG_SZ /d "$direccion" /f >/dev/null
    wine reg add "$clave" /v DataBase /t REG_SZ /d VeltoEP /f >/dev/null
    # Wine's ODBC hands the connection to the host's unixODBC, whose SQL
    # Server driver is FreeTDS; Windows' own "SQL Server" driver is not there.
    wine reg add "$clave" /v Driver /t REG_SZ /d FreeTDS /f >/dev/null
    # The test server's login, in the file IT gives a station: its user's
    # alone, or the station refuses it (Wine reads the access from the mode).
    datos=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
    (umask 077 && mkdir -p "$datos/veltoep" &&
        printf 'Usuario=sa\nClave=pzdwhotlue5\n' >"$datos/veltoep/credenciales")
    arrancar sqlserver
    escanear "$localidad" 7864521000047
    escanear "$localidad" 0000000000000
    comprobar_localidad_wine
    cerrar sqlserver
    # What the window showed came from that server: the scan's statement
    # (the code, or the code and its other forms, as parameters) reached it.
    grep -Eq 'From VWProductos Where CodBar (= @P1|IN \(@P1,)' "$scratch/tds.jsonl" ||
        { echo "sqlserver: the scan never reached the TDS server" >&2; exit 1; }
    echo "sqlserver $localidad: 2 codes judged, $(wc -l <"$scratch/tds.jsonl") requests reached the server"
fi

((fallos == 0)) || { echo "windows: $fallos of $filas screens differ from the table" >&2; exit 1; }
echo "windows: all $filas screens match the table"
