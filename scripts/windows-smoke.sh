#!/usr/bin/env bash
# Starts the Windows station under Wine, types a scan through the X server
# and takes screenshots:   windows-smoke.sh FOLDER OUT
# FOLDER is the laid-out program (scripts/windows-package.sh). First against
# the demo shop's SQLite file (OUT/smoke-sqlite.png), then, when the tree
# has the TDS test server, against it through ODBC: Wine's odbc32, the
# host's unixODBC and FreeTDS (OUT/smoke-sqlserver.png). Each pass fails
# when no window comes up, when the scan changes nothing on the screen, or
# when the station does not end with status 0 on Alt+F4.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
carpeta=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
codigo=${VELTO_SMOKE_CODE:-7864521000047}
servidor_tds=$root/tools/servidor_tds/servidor_tds.py
direccion=127.16.0.16 # a loopback address of its own: the Browser takes UDP 1434
scratch=$(mktemp -d)
estacion=
tds=
cleanup() {
    [[ -z $estacion ]] || kill "$estacion" 2>/dev/null || true
    [[ -z $tds ]] || kill "$tds" 2>/dev/null || true
    terminar_wine
    [[ -z ${VELTO_SMOKE_KEEP:-} ]] || cp "$scratch"/*.jsonl "$scratch"/*.txt "$out/" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
source "$root/scripts/windows-wine.sh"
iniciar_wine "$scratch" 1280x1024x24
for hive in "$carpeta"/registro/*.reg; do
    wine reg import "$(winepath -w "$hive")" >/dev/null 2>&1
done

captura() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1"; }

# probar NAME: one run of the station, from its start to Alt+F4.
probar() {
    local nombre=$1 ventana= estado=0
    (cd "$carpeta" && exec wine ./veltoep.exe) >"$scratch/$nombre.txt" 2>&1 &
    estacion=$!
    for _ in $(seq 120); do
        ventana=$(xdotool search --onlyvisible --name '^Productos$' 2>/dev/null | head -1 || true)
        [[ -n $ventana ]] && break
        if ! kill -0 "$estacion" 2>/dev/null; then
            cat "$scratch/$nombre.txt"
            echo "$nombre: the station ended before its window came up" >&2
            return 1
        fi
        sleep 0.5
    done
    [[ -n $ventana ]] || { echo "$nombre: no window of the station" >&2; return 1; }
    sleep 2 # its first paint
    captura "$scratch/antes.png"
    xdotool windowactivate --sync "$ventana" 2>/dev/null || xdotool windowfocus "$ventana"
    xdotool type --delay 5 "$codigo"
    xdotool key Return
    sleep 3
    captura "$out/smoke-$nombre.png"
    if cmp -s "$scratch/antes.png" "$out/smoke-$nombre.png"; then
        echo "$nombre: the scan changed nothing on the screen" >&2
        return 1
    fi
    xdotool key --window "$ventana" alt+F4
    wait "$estacion" || estado=$?
    estacion=
    echo "$nombre: window up, scan $codigo shown ($out/smoke-$nombre.png), status $estado"
    ((estado == 0))
}

probar sqlite

if [[ -f $servidor_tds ]]; then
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
    # The test server's login, in the file IT gives a station.
    datos=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
    mkdir -p "$datos/veltoep"
    printf 'Usuario=sa\nClave=pzdwhotlue5\n' >"$datos/veltoep/credenciales"
    probar sqlserver
    # What the window showed came from that server: the scan's statement
    # (the code goes as its parameter) reached it.
    grep -q 'From VWProductos Where CodBar = @P1' "$scratch/tds.jsonl" ||
        { echo "sqlserver: the scan never reached the TDS server" >&2; exit 1; }
    echo "sqlserver: $(wc -l <"$scratch/tds.jsonl") requests reached the TDS server"
fi
