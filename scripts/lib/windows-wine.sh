# Sourced by the scripts that run Windows programs under Wine.

# Installs the Debian packages given that are missing (idempotent).
instalar_paquetes() {
    local faltan=() p
    for p in "$@"; do
        [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
            faltan+=("$p")
    done
    ((${#faltan[@]})) || return 0
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${faltan[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${faltan[@]}" >/dev/null
}

# A display and a fresh Wine prefix in the folder $1, for the whole run: one
# Xvfb (screen $2, default 1024x768x24) and one wineserver kept running.
# No Mono or Gecko downloads, no crash dialog (a crash would wait for a
# click until the test's time-out). terminar_wine ends both. The wineserver
# creates the files with its umask, 077: Wine makes a file's access list
# from its mode, and a Windows profile is its user's alone.
wine_xvfb=
iniciar_wine() {
    local carpeta=$1
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${2:-1024x768x24}" 3>"$carpeta/display" 2>/dev/null &
    wine_xvfb=$!
    for _ in $(seq 100); do [[ -s $carpeta/display ]] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$carpeta/display")
    export WINEPREFIX=$carpeta/wine WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    (umask 077 && wineserver -p)
    wine wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
}

terminar_wine() {
    wineserver -k 2>/dev/null || true
    [[ -z $wine_xvfb ]] || kill "$wine_xvfb" 2>/dev/null || true
    wine_xvfb=
}

# procesos_wine PATTERN: the ids of this prefix's processes whose command
# line matches PATTERN (pgrep -f), one a line; none of another prefix's.
procesos_wine() {
    local p
    for p in $(pgrep -f "$1"); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
    return 0
}
