# Sourced by scripts/package-test.sh once the shop is set up in the root $r:
# the installed kiosk, started as its unit starts it, on a full HD screen of
# the test's own (scripts/lib/kiosk-screen.sh), which the window fills. Its
# screen is judged against the table of the demo shop's expected screens
# (tests/pantallas/pantallas_demo.tsv), rendered at the scale the window
# fills that screen at, under the regional settings that
# docs/configuring.md's step gives, every box compared, and the price's ink
# as much taller than at 800x600; then the promotions while nobody scans
# (scripts/lib/package-test-promociones.sh) and the fatal error's box.
. "$root/scripts/lib/kiosk-screen.sh"
pantalla_x
trap 'parar_kiosco; parar_pantalla' EXIT

tabla=$root/tests/pantallas/pantallas_demo.tsv
localidad=es_EC
# The largest scale at which the 800x600 window fits the screen whole,
# worked out here and not by the station.
escala=$(awk -v w="$ancho_x" -v h="$alto_x" 'BEGIN { e = w / 800; if (h / 600 < e) e = h / 600; print e }')
# The render of each row at that scale, painted in the root by the build's
# render program, with the root's fonts, which are the kiosk's.
install -d -m 700 "$r/tmp/render" "$r/tmp/render/demo"
cp "$build/demo/veltoep-render" "$r/tmp/render/demo/"
cp "$build/TiendaDemo.db" "$build/Mensaje.txt" "$tabla" "$r/tmp/render/"
en_raiz "$r" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/render QT_SCALE_FACTOR="$escala" \
    /tmp/render/demo/veltoep-render --tabla /tmp/render/pantallas_demo.tsv \
    --localidad "$localidad" /tmp/render/png >/dev/null || falla "rendering the table in the root"

# Types a code and waits until the screen is the table's row for it, for
# less than the seven seconds after which the screen empties again; the
# last judgement is kept in $out/juicio-CODE.txt, the screenshot in
# $out/escaneo-CODE.png.
install -d -m 700 "$out/juez"
escanear() {
    local codigo=$1 foto=$out/escaneo-$1.png plazo=$((SECONDS + 5))
    teclear "$codigo"
    while ((SECONDS < plazo)); do
        sleep 0.2
        grim "$foto" 2>/dev/null || continue
        XDG_RUNTIME_DIR=$out/juez QT_SCALE_FACTOR=$escala \
            "$build/tests/gui/screen/veltoep-comparar" --tabla "$tabla" \
            --localidad "$localidad" --escaneado "$codigo" "$foto" \
            "$r/tmp/render/png/${localidad}_$codigo.png" >"$out/juicio-$codigo.txt" 2>&1 && return 0
    done
    return 1
}

# As the unit starts it, the window fills the screen; painted and still
# running, it has opened and read the shop's database.
arrancar_kiosco
esperar_juicio llena "$out/kiosco.ppm"
echo "kiosk: $veredicto"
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
echo "kiosk: ${#codigos[@]} typed scans of $localidad at x$escala, every box as the table says"
grep -q 'Configuración regional C' "$out/kiosco.log" &&
    { registro; falla "the kiosk runs without the shop's regional settings"; }
# The price drawn at the larger size, not a picture of it enlarged: its ink
# as many times as tall as the same box draws it at 800x600.
articulo=7864521000047
read -r alto alto_diseno < <(sed -n 's/^txtPrecio: ink \([0-9]*\) px tall, \([0-9]*\) at 800x600$/\1 \2/p' \
    "$out/juicio-$articulo.txt")
awk -v a="${alto:-0}" -v d="${alto_diseno:-0}" -v e="$escala" 'BEGIN { exit !(d > 0 && (a - e * d) ^ 2 <= 4) }' ||
    falla "the price's ink of $articulo is ${alto:-no} px tall, ${alto_diseno:-no} at 800x600:" \
        "not x$escala"
echo "kiosk: the price's ink $alto px tall, $alto_diseno at 800x600 (x$(awk -v a="$alto" -v d="$alto_diseno" 'BEGIN { printf "%.3f", a / d }'))"
cp "$out/escaneo-$articulo.png" "$out/kiosco.png"
parar_kiosco

. "$root/scripts/lib/package-test-promociones.sh"

# With its database gone the station shows the error, centred on the screen
# and in the shop's language: Qt's own button reads otherwise without the
# regional settings, where the one line on the journal says what is missing.
mv "$r/var/lib/veltoep/Tienda.db" "$r/var/lib/veltoep/Tienda.db.aparte"
# Centred, and still so half a second later: laid out.
caja_error() {
    arrancar_kiosco VELTOEP_CIERRE_ERROR=60 "$@"
    esperar_juicio caja "$out/caja.ppm"
    sleep 0.5
    esperar_juicio caja "$out/caja.ppm"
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
parar_pantalla
trap - EXIT
