#!/usr/bin/env bash
# Installs the Debian packages the station needs to build, run and test.
# Only what is missing is installed, so a second run returns at once.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools
    qt6-base-private-dev # a system locale of the tests' own (tests/pricing)
    libqt6sql6-sqlite libqt6sql6-odbc
    unixodbc unixodbc-dev tdsodbc libsqliteodbc
    libmuparser-dev libsqlite3-dev sqlite3
    libfontconfig-dev # the station's font configuration, loaded before Qt starts (src/app)
    fonts-liberation2 fonts-routed-gothic
    xvfb xauth
    qt6-qpa-plugins # the demo without a display: Qt's VNC platform (libqvnc.so)
    clang-format # the format check of CI (scripts/check-format.sh)
    python3 # the SQL Server test server (tools/servidor_tds), standard library only
    openssl # the test server's throwaway certificates (tools/servidor_tds/certificados.py)
    xdotool x11-apps # the on-screen tests: scans typed through XTest; xwd for the Windows screens
    dbus-daemon at-spi2-core # the screen reader's test: a session bus and AT-SPI's own
    qt6-translations-l10n # Qt's own texts in Spanish (qtbase_es.qm)
    cage xwayland grim qt6-wayland # the Wayland on-screen test: kiosk compositor (it will not
    # start without Xwayland), screenshots
    dpkg-dev file # the package's library scan (scripts/package.sh)
    clang # the fuzz targets (scripts/fuzz.sh): libFuzzer needs clang
    libclang-rt-dev # libFuzzer and the sanitizers' runtimes for clang
    libespeak-ng-dev espeak-ng-data # the spoken price: the synthesiser and its voices
    libpcaudio-dev libasound2-dev # the spoken price: the sound device, ALSA kept quiet
    libicu-dev # the spoken price: amounts in words
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Another apt or dpkg at work (an unattended upgrade, a second set-up) holds
# one of their locks for a while: wait for it rather than fail. dpkg's own
# lock has a timeout of its own; apt's lists and archives locks do not.
apt_get() {
    local intento salida
    for intento in $(seq 360); do
        if salida=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout=1800 "$@" 2>&1); then
            [[ -z "$salida" ]] || echo "$salida"
            return 0
        fi
        if ! grep -q '^E: Could not get lock' <<<"$salida"; then
            echo "$salida" >&2
            return 1
        fi
        ((intento > 1)) || echo "Waiting for another apt or dpkg to let go of its lock" >&2
        sleep 5
    done
    echo "$salida" >&2
    return 1
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
