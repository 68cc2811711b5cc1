#!/usr/bin/env bash
# CI stage: builds the Debian package, checks the kiosk unit, installs the
# package into a clean minimal Debian root, sets the shop up there as
# docs/configuring.md says (its database, its settings, its regional
# settings), checks it as IT does with the program's --comprobar
# (scripts/lib/package-test-comprobar.sh) and starts the kiosk session as the
# unit does, as the station's user, on a full HD screen of the test's own.
# Scans typed into it are judged against the render of the same state at
# the scale the window fills the screen at, with and without promotions
# (scripts/lib/package-test-kiosk.sh). Then a non-interactive upgrade
# to a higher version with new defaults for the settings
# (scripts/lib/package-test-upgrade.sh), removing and purging.
#
# The minimal root (scripts/lib/clean-root.sh) and the packages downloaded into
# it are kept under $VELTOEP_ROOT_CACHE (default /var/cache/veltoep-pkgtest),
# so a second run downloads nothing. Each run installs into a throw-away
# layer over it. Needs root (debootstrap, chroot). Leaves its screenshots in
# build/package-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$build/package-test
. "$root/scripts/lib/clean-root.sh"

pedir_root package-test

if [[ -z "${VELTOEP_EN_ESPACIO:-}" ]]; then
    # The tools of this stage: the minimal root, the unit check, the
    # compositor the unit names, its screen and keyboard, the screenshot,
    # the shop's preferences.
    herramientas debootstrap systemd cage xwayland xvfb xdotool grim python3 sqlite3

    deb=$("$root/scripts/package.sh" | tail -n 1) || falla scripts/package.sh
    echo "package: $deb ($(du -h "$deb" | cut -f1))"
    # Beside the package: the demo shop, the render of its screens and their judge.
    cmake --build "$build" --parallel "$(nproc)" --target demo veltoep-render veltoep-comparar \
        >"$build/package-test.build.log" ||
        { tail -n 30 "$build/package-test.build.log" >&2; falla "the build"; }

    # Any word from the checker fails the unit: it warns on what it ignores.
    unidad=$(systemd-analyze verify "$root/package/veltoep.service" 2>&1) || true
    if [[ -n "$unidad" ]]; then
        echo "FAIL: systemd-analyze verify package/veltoep.service:" >&2
        echo "$unidad" >&2
        exit 1
    fi
    echo "unit: systemd-analyze verify clean"

    raiz_base
    rm -rf --one-file-system "$out"
    mkdir -p "$out"
    cp "$deb" "$out/veltoep.deb"
    # Every mount below lives in a namespace of its own and goes with it.
    en_espacio "$@"
fi

r=$out/root
montar_raiz "$r" "$out/capa" "$cache/base"
cp "$out/veltoep.deb" "$r/tmp/veltoep.deb"

# Nothing but Depends: no recommended package may be what makes it run.
instalar() { en_raiz "$r" apt-get install -y -q --no-install-recommends "$@" >>"$out/apt.log" 2>&1; }
if ! instalar /tmp/veltoep.deb; then
    en_raiz "$r" apt-get update -q >>"$out/apt.log" 2>&1 || true
    instalar /tmp/veltoep.deb || { tail -n 30 "$out/apt.log" >&2; falla "apt-get install of the package"; }
fi
echo "installed into a clean $(. "$r/etc/os-release" && echo "$PRETTY_NAME") minbase root"

conffiles=$(en_raiz "$r" dpkg-query -W -f='${Conffiles}' veltoep)
for f in /etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg /etc/veltoep/Mensaje.txt; do
    grep -q " $f " <<<"$conffiles" || falla "$f is not a configuration file of the package"
done
[[ "$(chroot "$r" readlink -f /usr/lib/veltoep/Mensaje.txt)" == /etc/veltoep/Mensaje.txt ]] ||
    falla "the program's Mensaje.txt does not lead to /etc/veltoep/Mensaje.txt"
en_raiz "$r" getent passwd veltoep >/dev/null || falla "no system user veltoep"

# The shop, set up as docs/configuring.md says: a SQLite file in the data
# folder, the machine hive and the message edited in /etc, and the shop's
# regional settings (its "The shop's regional settings", with its example).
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
instalar locales || { tail -n 30 "$out/apt.log" >&2; falla "apt-get install locales"; }
en_raiz "$r" sed -i 's/^# *\(es_EC.UTF-8 UTF-8\)/\1/' /etc/locale.gen
en_raiz "$r" locale-gen >>"$out/apt.log" 2>&1 || falla "locale-gen"
en_raiz "$r" update-locale LANG=es_EC.UTF-8 || falla "update-locale LANG=es_EC.UTF-8"

. "$root/scripts/lib/package-test-comprobar.sh"
. "$root/scripts/lib/package-test-kiosk.sh"
. "$root/scripts/lib/package-test-upgrade.sh"

# Removing keeps the settings; purging takes them and leaves the shop's data.
en_raiz "$r" apt-get remove -y -q veltoep >>"$out/apt.log" 2>&1 || falla "removing the package"
[[ -f "$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg" ]] || falla "removing took the machine hive"
en_raiz "$r" apt-get purge -y -q veltoep >>"$out/apt.log" 2>&1 || falla "purging the package"
[[ ! -e "$r/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg" ]] || falla "purging left the machine hive"
[[ -f "$r/var/lib/veltoep/Tienda.db" ]] || falla "purging took the shop's database"
echo "remove and purge: clean"
echo "package-test: every check passed"
