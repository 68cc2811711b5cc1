#!/usr/bin/env bash
# CI stage: the README's set-up on a fresh Debian 12 machine. This checkout's
# files go into a clean minimal root (scripts/lib/clean-root.sh), where
# scripts/deps.sh installs what is missing, scripts/build.sh builds (under
# CI=true) what the on-screen tests run, and those tests run: the station on
# X11 and on a Wayland kiosk compositor, and as a screen reader reads it over
# AT-SPI. A package the suite needs and
# deps.sh does not install fails here as it would on a new machine, though
# this machine has it.
#
# Bounded in time by caches outside the checkout, in $VELTOEP_ROOT_CACHE
# (default /var/cache/veltoep-pkgtest): the root and its downloads, what
# deps.sh installs (a layer kept for as long as deps.sh stays the same) and
# the compiler's cache (ccache, at most 2 GB). Needs root. Prints each
# stage's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$build/setup-test
. "$root/scripts/lib/clean-root.sh"
pruebas=(test_pantallareal test_pantallawayland test_lectorpantalla)

pedir_root setup-test

etapa() {
    local ahora
    ahora=$(date +%s)
    echo "setup-test: $1 ($((ahora - ${inicio:-$ahora})) s)"
    inicio=$ahora
}

if [[ -z "${VELTOEP_EN_ESPACIO:-}" ]]; then
    herramientas debootstrap
    export inicio=$(date +%s)
    etapa start
    raiz_base
    etapa "minimal root"
    rm -rf --one-file-system "$out"
    mkdir -p "$out"
    en_espacio "$@"
fi
r=$out/root

# What deps.sh installs into a clean root, made once for each deps.sh.
clave=$(sha256sum "$root/scripts/deps.sh" | cut -c1-16)
paquetes=$cache/deps-$clave
if [[ ! -f "$paquetes/.lista" ]]; then
    # Only the layer of the deps.sh at hand is kept.
    rm -rf --one-file-system "$cache"/deps-*
    montar_raiz "$r" "$paquetes.nueva" "$cache/base"
    install -m 755 "$root/scripts/deps.sh" "$r/tmp/deps.sh"
    en_raiz "$r" /tmp/deps.sh >"$out/deps.log" 2>&1 ||
        { tail -n 30 "$out/deps.log" >&2; falla "scripts/deps.sh in a clean root"; }
    umount -R "$r"
    umount "$VELTOEP_RUN_CORTO"
    touch "$paquetes.nueva/.lista"
    mv "$paquetes.nueva" "$paquetes"
    rm -rf --one-file-system "$paquetes.nueva.trabajo"
    etapa "scripts/deps.sh, once for this deps.sh"
fi

montar_raiz "$r" "$out/capa" "$paquetes" "$cache/base"
mkdir -p "$cache/ccache" "$r/var/cache/ccache" "$r/src/veltoep"
mount --bind "$cache/ccache" "$r/var/cache/ccache"
# The checkout's files as they stand, committed or not, and nothing built.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e "$f" ]] && printf '%s\0' "$f"; done |
    tar -c --null -T - -f -) | tar -x -C "$r/src/veltoep"
en_raiz "$r" apt-get install -y -q --no-install-recommends ccache >"$out/apt.log" 2>&1 ||
    { tail -n 20 "$out/apt.log" >&2; falla "apt-get install ccache"; }

en_estacion() {
    chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI=true \
        CCACHE_DIR=/var/cache/ccache CCACHE_MAXSIZE=2G CMAKE_CXX_COMPILER_LAUNCHER=ccache \
        bash -c "cd /src/veltoep && $1"
}
en_estacion scripts/deps.sh >"$out/deps.log" 2>&1 ||
    { tail -n 30 "$out/deps.log" >&2; falla "scripts/deps.sh"; }
etapa "scripts/deps.sh"
objetivos=$(printf -- '--target %s ' "${pruebas[@]}")
en_estacion "scripts/build.sh $objetivos" >"$out/build.log" 2>&1 ||
    { grep -m 20 -E 'error|Error|Could not|FAILED' "$out/build.log" >&2; falla "scripts/build.sh"; }
etapa "scripts/build.sh (the on-screen tests' targets; ccache: $(en_estacion 'ccache -s' |
    sed -n 's/^ *Hits: *\([0-9]*\) *\/ *\([0-9]*\).*/\1 of \2 hits/p' | head -n 1))"
filtro=$(
    IFS='|'
    echo "^(${pruebas[*]})\$"
)
en_estacion "cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '$filtro'" \
    >"$out/ctest.log" 2>&1 || { tail -n 40 "$out/ctest.log" >&2; falla "the on-screen tests"; }
etapa "the on-screen tests: $(grep -m 1 'tests passed' "$out/ctest.log")"
echo "setup-test: the README's set-up works on a clean $(. "$r/etc/os-release" && echo "$PRETTY_NAME")"
