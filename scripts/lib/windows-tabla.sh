# Sourced by the scripts that judge a Windows station's window under Wine
# against the table of expected screens (tests/pantallas/pantallas_demo.tsv).
# Wine's glyphs are not Linux's, so each row's expected screen is drawn, and
# each screen judged, under Wine too: by veltoep-render.exe and
# veltoep-comparar.exe beside a copy of the station's folder, the same Qt
# and fonts as the station's. Needs $root, $scratch and $out (where a screen
# that fails is kept), and Wine running (scripts/lib/windows-wine.sh). Counts
# the screens judged in $filas, the ones that failed in $fallos.

tabla=$root/tests/pantallas/pantallas_demo.tsv
filas=0
fallos=0

# preparar_juez FOLDER BUILD: the judge's folder, $juez: a copy of FOLDER
# with BUILD's render and judge programs, inside a folder holding FOLDER's
# message (the render program takes it from the folder above its own).
preparar_juez() {
    juez=$scratch/juez/programa
    mkdir -p "$scratch/juez" "$scratch/render"
    cp "$1/Mensaje.txt" "$scratch/juez/"
    cp -r "$1" "$juez"
    cp "$2/veltoep-render.exe" "$2/veltoep-comparar.exe" "$juez/"
    tabla_w=$(winepath -w "$tabla")
    pantalla_w=$(winepath -w "$scratch/pantalla.png")
    render_w=$(winepath -w "$scratch/render")
}

captura() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1"; }

# The name of a row's render: <locale>_<code>, anything else made '_'.
nombre_fila() { printf '%s_%s' "$1" "$2" | tr -c 'A-Za-z0-9_-' _; }

# codigos_tabla LOCALE: the table's codes for the locale, one a line.
codigos_tabla() { awk -F'\t' -v l="$1" 'NR > 1 && $1 == l { print $2 }' "$tabla"; }

# dibujar_tabla LOCALE: each of the locale's rows drawn into $scratch/render,
# under the system locale the station then runs in.
dibujar_tabla() {
    (cd "$juez" && wine ./veltoep-render.exe --tabla "$tabla_w" --localidad "$1" "$render_w") \
        >"$scratch/render.txt" 2>&1 ||
        { cat "$scratch/render.txt"; echo "$1: the render program failed" >&2; return 1; }
}

# escanear LOCALE CODE: types the code (keys go to the window under the
# pointer: no window manager) and judges the screen until it matches the
# row's render, or the station's 7-second reset is near; on a mismatch the
# last screen before it is kept.
escanear() {
    local localidad=$1 codigo=$2 nombre veredicto= fin
    nombre=$(nombre_fila "$localidad" "$codigo")
    xdotool type --delay 5 "$codigo"
    xdotool key Return
    fin=$(($(date +%s%N) / 1000000 + 6000))
    filas=$((filas + 1))
    while (($(date +%s%N) / 1000000 < fin)); do
        captura "$scratch/pantalla.png"
        if veredicto=$(cd "$juez" && wine ./veltoep-comparar.exe --tabla "$tabla_w" \
            --localidad "$localidad" --escaneado "$codigo" "$pantalla_w" \
            "$render_w\\$nombre.png" 2>/dev/null | tr -d '\r'); then
            return 0
        fi
        cp "$scratch/pantalla.png" "$scratch/ultima.png"
    done
    cp "$scratch/ultima.png" "$out/$nombre.png"
    echo "$localidad $codigo: $veredicto (screen kept: $out/$nombre.png)" >&2
    fallos=$((fallos + 1))
    # Past the reset, so the next scan starts from the empty screen.
    sleep 2
}

# juzgar_tabla LOCALE: every code of the locale scanned into the station's
# window, in the table's order, and judged.
juzgar_tabla() {
    local localidad=$1 codigos codigo otro nombre anterior=
    codigos=($(codigos_tabla "$localidad"))
    ((${#codigos[@]})) || { echo "$localidad: no rows in $tabla" >&2; return 1; }
    for codigo in "${codigos[@]}"; do
        nombre=$(nombre_fila "$localidad" "$codigo")
        # A row drawn as the one before it could pass on the old screen: a
        # row drawn otherwise is scanned between them.
        if [[ -n $anterior ]] && cmp -s "$scratch/render/$anterior.png" "$scratch/render/$nombre.png"; then
            for otro in "${codigos[@]}"; do
                cmp -s "$scratch/render/$(nombre_fila "$localidad" "$otro").png" \
                    "$scratch/render/$nombre.png" || { escanear "$localidad" "$otro"; break; }
            done
        fi
        escanear "$localidad" "$codigo"
        anterior=$nombre
    done
}
