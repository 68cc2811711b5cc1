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
    fonts-liberation2 fonts-routed-gothic
    xvfb xauth
    qt6-qpa-plugins # the demo without a display: Qt's VNC platform (libqvnc.so)
    clang-format # the format check of CI (scripts/check-format.sh)
    python3 # the SQL Server test server (tools/servidor_tds), standard library only
    xdotool x11-apps # the on-screen test: scans typed through XTest, xwd dumps
    qt6-translations-l10n # Qt's own texts in Spanish (qtbase_es.qm)
    cage grim qt6-wayland # the Wayland on-screen test: headless kiosk compositor, screenshots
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
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
