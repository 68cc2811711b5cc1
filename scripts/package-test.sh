#!/usr/bin/env bash
# CI stage: builds the Debian package, checks the kiosk unit, installs the
# package into a clean minimal Debian root and starts the kiosk session there
# as the station's user (cage headless, as the unit says) on a SQLite shop,
# then judges its screenshot: the window painted and centred on the screen.
#
# The minimal root (debootstrap minbase, from this machine's own Debian
# mirror) and the packages downloaded into it are kept under
# $VELTOEP_ROOT_CACHE (default /var/cache/veltoep-pkgtest), so a second run
# downloads nothing. Each run installs into a throw-away layer over it.
# Needs root (debootstrap, chroot). Leaves build/package-test/kiosco.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cache=${VELTOEP_ROOT_CACHE:-/var/cache/veltoep-pkgtest}
out=$build/package-test

if ((EUID != 0)); then
    echo "package-test: needs root (debootstrap, chroot)" >&2
    exit 1
fi

if [[ -z "${VELTOEP_EN_ESPACIO:-}" ]]; then
    # The tools of this stage: the minimal root, the unit check, the
    # compositor the unit names, the screenshot and its judge.
    tools=(debootstrap systemd cage xwayland grim python3)
    missing=()
    for p in "${tools[@]}"; do
        [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
            missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi

    deb=$("$root/scripts/package.sh" | tail -n 1)
    echo "package: $deb ($(du -h "$deb" | cut -f1))"

    # Any word from the checker fails the unit: it warns on what it ignores.
    unidad=$(systemd-analyze verify "$root/package/veltoep.service" 2>&1) || true
    if [[ -n "$unidad" ]]; then
        echo "FAIL: systemd-analyze verify package/veltoep.service:" >&2
        echo "$unidad" >&2
        exit 1
    fi
    echo "unit: systemd-analyze verify clean"

    # The minimal root, made once.
    if [[ ! -f "$cache/base/.lista" ]]; then
        . /etc/os-release
        # This machine's own mirror for its release's main component.
        mirror=$(apt-cache policy | awk -v s="$VERSION_CODENAME/main" \
            '$3 == s && $4 == "amd64" && $5 == "Packages" { print $2; exit }')
        [[ -n "$mirror" ]] || { echo "package-test: no Debian mirror in apt's sources" >&2; exit 1; }
        echo "Making the minimal root (debootstrap minbase $VERSION_CODENAME), once"
        rm -rf "$cache/base.nueva"
        mkdir -p "$cache/debs" "$cache/archives/partial"
        debootstrap --variant=minbase --cache-dir="$cache/debs" \
            "$VERSION_CODENAME" "$cache/base.nueva" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
            { tail -n 20 "$cache/debootstrap.log" >&2; exit 1; }
        chroot "$cache/base.nueva" apt-get clean
        touch "$cache/base.nueva/.lista"
        rm -rf "$cache/base"
        mv "$cache/base.nueva" "$cache/base"
    fi

    rm -rf "$out"
    mkdir -p "$out"
    cp "$deb" "$out/veltoep.deb"
    # Every mount below lives in a namespace of its own and goes with it.
    VELTOEP_EN_ESPACIO=1 exec unshare --mount --propagation private "$0" "$@"
fi

r=$out/root
mkdir -p "$out/capa" "$out/trabajo" "$r"
mount -t overlay overlay -o "lowerdir=$cache/base,upperdir=$out/capa,workdir=$out/trabajo" "$r"
mount --rbind /dev "$r/dev"
mount -t proc proc "$r/proc"
mount -t tmpfs tmpfs "$r/run"
mount -t tmpfs tmpfs "$r/tmp"
mount --bind "$cache/archives" "$r/var/cache/apt/archives"
cp /etc/resolv.conf "$r/etc/resolv.conf"
# No daemon of an installed package starts in the root.
printf '#!/bin/sh\nexit 101\n' >"$r/usr/sbin/policy-rc.d"
chmod 755 "$r/usr/sbin/policy-rc.d"
cp "$out/veltoep.deb" "$r/tmp/veltoep.deb"

falla() {
    echo "FAIL: $*" >&2
    exit 1
}
# The kiosk's output without the headless output's per-frame complaint.
registro() { grep -v 'Basic output test failed' "$out/kiosco.log" | tail -n 20 >&2; }
en_raiz() { chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# Nothing but Depends: no recommended package may be what makes it run.
instalar() { en_raiz apt-get install -y -q --no-install-recommends /tmp/veltoep.deb >"$out/apt.log" 2>&1; }
if ! instalar; then
    en_raiz apt-get update -q >>"$out/apt.log" 2>&1 || true
    instalar || { tail -n 30 "$out/apt.log" >&2; falla "apt-get install of the package"; }
fi
echo "installed into a clean $(. "$r/etc/os-release" && echo "$PRETTY_NAME") minbase root"

conffiles=$(en_raiz dpkg-query -W -f='${Conffiles}' veltoep)
for f in /etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg /etc/veltoep/Mensaje.txt; do
    grep -q " $f " <<<"$conffiles" || falla "$f is not a configuration file of the package"
done
[[ "$(chroot "$r" readlink -f /usr/lib/veltoep/Mensaje.txt)" == /etc/veltoep/Mensaje.txt ]] ||
    falla "the program's Mensaje.txt does not lead to /etc/veltoep/Mensaje.txt"
en_raiz getent passwd veltoep >/dev/null || falla "no system user veltoep"

# The shop, set up as docs/configuring.md says: a SQLite file in the data folder,
# the machine hive and the message edited in /etc.
install -o "$(stat -c %u "$r/var/lib/veltoep")" -g "$(stat -c %g "$r/var/lib/veltoep")" -m 640 \
    "$build/TiendaDemo.db" "$r/var/lib/veltoep/Tienda.db"
cat >"$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Dorvek\Velto\EP]
"Name"="Comisariato La Esquina"

[HKEY_LOCAL_MACHINE\SOFTWARE\Dorvek\Velto\EP\Settings]
"Provider"="SQLite"
"DataBase"="datos/Tienda.db"
EOF
cp "$root/demo/Mensaje.txt" "$r/etc/veltoep/Mensaje.txt"
colmena=$(sha256sum <"$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg")
mensaje=$(sha256sum <"$r/etc/veltoep/Mensaje.txt")

# An upgrade (the same package again) keeps the shop's settings.
en_raiz dpkg -i /tmp/veltoep.deb >>"$out/apt.log" 2>&1 || falla "upgrading the package"
[[ "$(sha256sum <"$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg")" == "$colmena" ]] ||
    falla "the upgrade overwrote the machine hive"
[[ "$(sha256sum <"$r/etc/veltoep/Mensaje.txt")" == "$mensaje" ]] ||
    falla "the upgrade overwrote Mensaje.txt"
echo "upgrade kept the hive and Mensaje.txt"

# The kiosk as the installed unit starts it (its user, environment and
# command line), on a headless output larger than the window.
unidad=$r/lib/systemd/system/veltoep.service
mapfile -t entorno < <(sed -n 's/^Environment=//p' "$unidad" | tr ' ' '\n')
read -r -a orden <<<"$(sed -n 's/^ExecStart=//p' "$unidad")"
usuario=$(sed -n 's/^User=//p' "$unidad")
ejecucion=/run/veltoep-prueba
install -d -m 700 -o "$(stat -c %u "$r/var/lib/veltoep")" "$r$ejecucion"
# Starts the kiosk in the background (its pid in $kiosco); arguments are
# environment settings added after the unit's.
arrancar_kiosco() {
    chroot "$r" setpriv --reuid="$usuario" --regid="$usuario" --init-groups \
        env -i PATH=/usr/bin:/bin HOME=/var/lib/veltoep LANG=C.UTF-8 XDG_RUNTIME_DIR=$ejecucion \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${entorno[@]}" "$@" \
        "${orden[@]}" >"$out/kiosco.log" 2>&1 &
    kiosco=$!
}
arrancar_kiosco
trap 'kill "$kiosco" 2>/dev/null || true; wait "$kiosco" 2>/dev/null || true' EXIT

# Judges a screenshot (PPM): the window is painted where a centred 800x600
# window sits, and the screen around it is black. Prints what it found.
juzgar() {
    python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
px = parts[4]
def at(x, y):
    i = (y * w + x) * 3
    return px[i:i + 3]
black = b'\0\0\0'
x0, y0 = (w - 800) // 2, (h - 600) // 2
inside = [at(x, y) for y in range(y0 + 50, y0 + 590, 10) for x in range(x0 + 10, x0 + 790, 10)]
painted = sum(p != black for p in inside) / len(inside)
outside = [at(x, y) for x, y in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1),
                                  (x0 - 1, y0 + 300), (x0 + 800, y0 + 300),
                                  (x0 + 400, y0 - 1), (x0 + 400, y0 + 600)]]
corners = [at(x0, y0 + 300), at(x0 + 799, y0 + 300), at(x0 + 400, y0), at(x0 + 400, y0 + 599)]
ok = w > 800 and h > 600 and painted > 0.95 and all(p == black for p in outside) \
    and all(p != black for p in corners)
print(f"screen {w}x{h}, window at {x0},{y0}: {painted:.0%} painted, "
      f"{sum(p == black for p in outside)}/8 black around, "
      f"{sum(p != black for p in corners)}/4 edges painted")
sys.exit(0 if ok else 1)
EOF
}

export WAYLAND_DISPLAY=$r$ejecucion/wayland-0
veredicto="no screenshot"
centrada=
for _ in $(seq 60); do
    sleep 0.5
    kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended"; }
    [[ -S "$WAYLAND_DISPLAY" ]] || continue
    grim -t ppm "$out/kiosco.ppm" 2>/dev/null || continue
    if veredicto=$(juzgar "$out/kiosco.ppm"); then
        centrada=1
        break
    fi
    veredicto="${veredicto:-unreadable screenshot}"
done
[[ -n "$centrada" ]] || { registro; falla "kiosk screen: $veredicto"; }
# Still running once painted: the shop's database was opened and read.
sleep 1
kill -0 "$kiosco" 2>/dev/null || { registro; falla "the kiosk ended after painting"; }
grim "$out/kiosco.png"
echo "kiosk: $veredicto"
kill "$kiosco"
wait "$kiosco" 2>/dev/null || true

# With its database gone the station shows the error and, unattended, must
# still end by itself so that the unit can start it again: the unit says
# after how long the box closes; here it is shortened to one second.
grep -q '^Environment=.*VELTOEP_CIERRE_ERROR=[1-9]' "$unidad" ||
    falla "the unit does not close an error's box by itself"
mv "$r/var/lib/veltoep/Tienda.db" "$r/var/lib/veltoep/Tienda.db.aparte"
arrancar_kiosco VELTOEP_CIERRE_ERROR=1
for _ in $(seq 60); do
    kill -0 "$kiosco" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$kiosco" 2>/dev/null && { registro; falla "the station did not end after a fatal error"; }
trap - EXIT
grep -q 'No se encuentra la base de datos' "$out/kiosco.log" ||
    { registro; falla "the fatal error is not in the kiosk's output"; }
mv "$r/var/lib/veltoep/Tienda.db.aparte" "$r/var/lib/veltoep/Tienda.db"
echo "fatal error: reported, box closed by itself, kiosk ended"

# Removing keeps the settings; purging takes them and leaves the shop's data.
en_raiz apt-get remove -y -q veltoep >>"$out/apt.log" 2>&1 || falla "removing the package"
[[ -f "$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg" ]] || falla "removing took the machine hive"
en_raiz apt-get purge -y -q veltoep >>"$out/apt.log" 2>&1 || falla "purging the package"
[[ ! -e "$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg" ]] || falla "purging left the machine hive"
[[ -f "$r/var/lib/veltoep/Tienda.db" ]] || falla "purging took the shop's database"
echo "remove and purge: clean"
echo "package-test: every check passed"
