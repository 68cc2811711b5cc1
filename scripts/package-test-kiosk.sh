# Sourced by scripts/package-test.sh once the shop is set up in the root $r:
# the installed kiosk, started as its unit says, on a screen of the test's
# own (scripts/kiosk-screen.sh). Its screen is judged against the table of
# the demo shop's expected screens (tests/pantallas/pantallas_demo.tsv) under the
# regional settings that docs/configuring.md's step gives, every box
# compared; then the fatal error's box.
. "$root/scripts/kiosk-screen.sh"
pantalla_x
trap 'parar_kiosco; kill "$xvfb" 2>/dev/null || true' EXIT

tabla=$root/tests/pantallas/pantallas_demo.tsv
localidad=es_EC
# The render of each row, painted in the root by the build's render program,
# with the root's fonts, which are the kiosk's.
install -d -m 700 "$r/tmp/render" "$r/tmp/render/demo"
cp "$build/demo/veltoep-render" "$r/tmp/render/demo/"
cp "$build/TiendaDemo.db" "$build/Mensaje.txt" "$tabla" "$r/tmp/render/"
en_raiz "$r" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/render \
    /tmp/render/demo/veltoep-render --tabla /tmp/render/pantallas_demo.tsv \
    --localidad "$localidad" /tmp/render/png >/dev/null || falla "rendering the table in the root"

# Waits until the kiosk's screen is a centred, painted window (juzgar).
esperar_ventana() {
    local veredicto="no screenshot"
    for _ in $(seq 60); do
        sleep 0.5
        kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended"; }
        captura "$out/kiosco.ppm" || continue
        veredicto=$(python3 "$root/scripts/kiosk-judge.py" centrada "$out/kiosco.ppm") && {
            echo "kiosk: $veredicto"
            return 0
        }
        veredicto="${veredicto:-unreadable screenshot}"
    done
    registro
    falla "kiosk screen: $veredicto"
}

# Types a code and waits until the screen is the table's row for it, for
# less than the seven seconds after which the screen empties again; the
# last judgement is kept in $out/juicio-CODE.txt.
install -d -m 700 "$out/juez"
escanear() {
    local codigo=$1 foto=$out/escaneo-$1.png plazo=$((SECONDS + 5))
    teclear "$codigo"
    while ((SECONDS < plazo)); do
        sleep 0.2
        grim "$foto" 2>/dev/null || continue
        XDG_RUNTIME_DIR=$out/juez "$build/tests/gui/screen/veltoep-comparar" --tabla "$tabla" \
            --localidad "$localidad" --escaneado "$codigo" "$foto" \
            "$r/tmp/render/png/${localidad}_$codigo.png" >"$out/juicio-$codigo.txt" 2>&1 && return 0
    done
    return 1
}

# As the unit starts it, the window fills the screen.
arrancar_kiosco
llena="no screenshot"
llenada=
for _ in $(seq 60); do
    sleep 0.5
    kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended"; }
    captura "$out/kiosco-llena.ppm" || continue
    if llena=$(python3 "$root/scripts/kiosk-judge.py" llena "$out/kiosco-llena.ppm"); then
        llenada=1
        break
    fi
    llena="${llena:-unreadable screenshot}"
done
[[ -n "$llenada" ]] || { registro; falla "kiosk filling the screen: $llena"; }
grim "$out/kiosco-llena.png"
echo "kiosk: $llena"
parar_kiosco

# The table's screens are the window's own 800x600.
arrancar_kiosco VELTOEP_LLENAR_PANTALLA=0
esperar_ventana
# Still running once painted: the shop's database was opened and read.
kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended after painting"; }
# Every row of the table, typed as a scanner types it.
fallos=()
mapfile -t codigos < <(awk -F '\t' -v l="$localidad" 'NR > 1 && $1 == l { print $2 }' "$tabla")
hechos=0
for codigo in "${codigos[@]}"; do
    hechos=$((hechos + 1))
    escanear "$codigo" || fallos+=("$codigo")
    ((${#fallos[@]} < 3)) || break # enough to go on, and a failing run stays short
done
if ((${#fallos[@]})); then
    for codigo in "${fallos[@]}"; do
        echo "$codigo: $(head -n 3 "$out/juicio-$codigo.txt")" >&2
    done
    falla "the kiosk's screen differs from the table for ${#fallos[@]} of $hechos scans" \
        "(of ${#codigos[@]})"
fi
echo "kiosk: ${#codigos[@]} typed scans of $localidad, every box as the table says"
grep -q 'Configuración regional C' "$out/kiosco.log" &&
    { registro; falla "the kiosk runs without the shop's regional settings"; }
grim "$out/kiosco.png"
parar_kiosco

# With its database gone the station shows the error, centred on the screen
# and in the shop's language: Qt's own button reads otherwise without the
# regional settings, where the one line on the journal says what is missing.
mv "$r/var/lib/veltoep/Tienda.db" "$r/var/lib/veltoep/Tienda.db.aparte"
caja_error() {
    arrancar_kiosco VELTOEP_LLENAR_PANTALLA=0 VELTOEP_CIERRE_ERROR=60 "$@"
    veredicto="no screenshot"
    for _ in $(seq 60); do
        sleep 0.5
        kill -0 "$kiosco" 2>/dev/null ||
            { registro; falla "the kiosk ended before its box was centred: $veredicto"; }
        captura "$out/caja.ppm" || continue
        if veredicto=$(python3 "$root/scripts/kiosk-judge.py" caja "$out/caja.ppm"); then
            sleep 0.5
            captura "$out/caja.ppm"
            veredicto=$(python3 "$root/scripts/kiosk-judge.py" caja "$out/caja.ppm") && break
        fi
    done
    [[ "$veredicto" == box* ]] || { registro; falla "error box: $veredicto"; }
    parar_kiosco
}
caja_error
mv "$out/caja.ppm" "$out/caja-$localidad.ppm"
echo "error box: $veredicto"
grep -q 'Configuración regional C' "$out/kiosco.log" && falla "a regional warning under $localidad"
caja_error LANG=C
mv "$out/caja.ppm" "$out/caja-C.ppm"
cmp -s "$out/caja-$localidad.ppm" "$out/caja-C.ppm" &&
    falla "the error box under $localidad is the same as without regional settings"
[[ "$(grep -c 'Configuración regional C' "$out/kiosco.log")" == 1 ]] ||
    { registro; falla "no one line on the journal without regional settings"; }
echo "error box: in the shop's language; without it, one line on the journal"

# Unattended it must still end by itself so that the unit can start it
# again: the unit says after how long the box closes; here, one second.
grep -q '^Environment=.*VELTOEP_CIERRE_ERROR=[1-9]' "$unidad" ||
    falla "the unit does not close an error's box by itself"
arrancar_kiosco VELTOEP_CIERRE_ERROR=1
for _ in $(seq 60); do
    kill -0 "$kiosco" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$kiosco" 2>/dev/null && { registro; falla "the station did not end after a fatal error"; }
grep -q 'No se encuentra la base de datos' "$out/kiosco.log" ||
    { registro; falla "the fatal error is not in the kiosk's output"; }
mv "$r/var/lib/veltoep/Tienda.db.aparte" "$r/var/lib/veltoep/Tienda.db"
echo "fatal error: reported, box closed by itself, kiosk ended"
parar_kiosco
kill "$xvfb" 2>/dev/null || true
trap - EXIT
