# Sourced by scripts/package-test.sh: the installed kiosk, started as its
# unit starts it, on a screen of the test's own. cage runs on its X11
# backend inside an Xvfb of the host, so that xdotool's keys reach it as a
# keyboard-wedge scanner's would (Debian's cage has no virtual keyboard),
# while the station stays a Wayland client of cage. cage's output is its X
# window, which scripts/lib/kiosk-size.py makes the whole Xvfb: a full HD
# screen. Uses $r (the root), $root, $out, $VELTOEP_RUN_CORTO (the root's
# /run) and falla.
#
#   pantalla_x               starts the Xvfb ($pantalla: its display) and
#                            what gives cage its whole screen
#   arrancar_kiosco VAR=...  starts the kiosk ($kiosco: its pid), the
#                            arguments added to the unit's environment
#   parar_kiosco
#   captura FILE             cage's output as a PPM (false until there is one)
#   esperar_juicio JUDGE FILE
#                            waits until kiosk-judge.py JUDGE finds the
#                            screenshot FILE so ($veredicto: what it said),
#                            failing when the kiosk ends or it never does
#   teclear TEXT             types TEXT and Enter, as a scanner does
#   registro                 the end of the kiosk's output, on stderr
unidad=$r/lib/systemd/system/veltoep.service
ejecucion=/run/veltoep-prueba
export WAYLAND_DISPLAY=$VELTOEP_RUN_CORTO/veltoep-prueba/wayland-0

ancho_x=1920 alto_x=1080

# Waits up to ten seconds for FILE to hold something.
esperar_archivo() {
    for _ in $(seq 100); do
        [[ -s "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

pantalla_x() {
    Xvfb -displayfd 3 -screen 0 "${ancho_x}x${alto_x}x24" -nolisten tcp 3>"$out/pantalla" \
        >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    esperar_archivo "$out/pantalla" || falla "Xvfb did not start: $(cat "$out/xvfb.log")"
    pantalla=:$(cat "$out/pantalla")
    DISPLAY=$pantalla python3 "$root/scripts/lib/kiosk-size.py" >"$out/tamano.log" 2>&1 &
    tamano=$!
    esperar_archivo "$out/tamano.log" && [[ "$(cat "$out/tamano.log")" == ready ]] ||
        falla "scripts/lib/kiosk-size.py: $(cat "$out/tamano.log")"
}

parar_pantalla() {
    kill "$tamano" "$xvfb" 2>/dev/null || true
}

# The environment the unit gives: its Environment= settings, then those of
# each EnvironmentFile= ("-": when it exists), which win, as under systemd.
entorno_unidad() {
    sed -n 's/^Environment=//p' "$unidad" | tr ' ' '\n'
    local archivo
    while read -r archivo; do
        archivo=${archivo#-}
        [[ -f "$r$archivo" ]] || continue
        grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$r$archivo" | sed 's/="\(.*\)"$/=\1/'
    done < <(sed -n 's/^EnvironmentFile=//p' "$unidad")
}

arrancar_kiosco() {
    local entorno orden usuario
    mapfile -t entorno < <(entorno_unidad)
    read -r -a orden <<<"$(sed -n 's/^ExecStart=//p' "$unidad")"
    usuario=$(sed -n 's/^User=//p' "$unidad")
    install -d -m 700 -o "$(stat -c %u "$r/var/lib/veltoep")" "$r$ejecucion"
    # What systemd and the login session give every service, and no more:
    # no regional settings but the unit's.
    chroot "$r" setpriv --reuid="$usuario" --regid="$usuario" --init-groups \
        env -i PATH=/usr/bin:/bin HOME=/var/lib/veltoep USER="$usuario" LOGNAME="$usuario" \
        SHELL=/usr/sbin/nologin XDG_RUNTIME_DIR=$ejecucion \
        WLR_BACKENDS=x11 DISPLAY="$pantalla" WLR_RENDERER=pixman "${entorno[@]}" "$@" \
        "${orden[@]}" >"$out/kiosco.log" 2>&1 &
    kiosco=$!
}

kiosco=
parar_kiosco() {
    [[ -n "$kiosco" ]] || return 0
    kill "$kiosco" 2>/dev/null || true
    wait "$kiosco" 2>/dev/null || true
    kiosco=
}

captura() {
    [[ -S "$WAYLAND_DISPLAY" ]] && grim -t ppm "$1" 2>/dev/null
}

teclear() {
    DISPLAY=$pantalla xdotool mousemove $((ancho_x / 2)) $((alto_x / 2)) type --delay 20 "$1"
    DISPLAY=$pantalla xdotool key Return
}

esperar_juicio() {
    local juez=$1 foto=$2
    veredicto="no screenshot"
    for _ in $(seq 60); do
        sleep 0.5
        kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended: $veredicto"; }
        captura "$foto" || continue
        veredicto=$(python3 "$root/scripts/lib/kiosk-judge.py" "$juez" "$foto") && return 0
        veredicto=${veredicto:-unreadable screenshot}
    done
    registro
    falla "kiosk screen ($juez): $veredicto"
}

# The kiosk's output without the compositor's per-frame complaint.
registro() {
    grep -v 'Basic output test failed\|backend/x11/backend.c' "$out/kiosco.log" | tail -n 20 >&2
}
